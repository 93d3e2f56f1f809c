// The outcome enumeration's meta-object lives here, once for the program.
#include "platform/dns_switch/dns_switcher.h"
