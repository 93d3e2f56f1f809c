// The fake's code is all in its header; this file gives the library a
// translation unit, and the header its meta-object.
#include "tests/support/fakes/fake_auth_repository.h"
