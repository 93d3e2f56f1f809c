// The program's entry on Linux (/usr/bin/PelmoraDNS): hands the one right
// the program needs, listening on the DNS port (53), to the real program
// (installed under libexec) and starts it.
//
// The package gives this small file, not the program, the capability
// cap_net_bind_service. A program file carrying a capability runs in
// "secure execution" mode, in which libdbus ignores the session bus address
// and the secure store (the Secret Service, over D-Bus) could not be
// reached. So this launcher raises the capability into its ambient set,
// which a plain program inherits across exec without secure execution, and
// replaces itself with the real program, passing the arguments on. Without
// the capability (setcap failed at install) the program still starts; it
// then says the port could not be opened.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef PELMORA_PROGRAM_PATH
#error "PELMORA_PROGRAM_PATH names the real program"
#endif

namespace {

/// Puts CAP_NET_BIND_SERVICE in the inheritable and ambient sets when it is
/// permitted; true when the real program will have it.
bool passBindRight() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned bit = 1u << CAP_NET_BIND_SERVICE; // below 32: the first word
    if (!(data[0].permitted & bit))
        return false;
    data[0].inheritable |= bit;
    if (syscall(SYS_capset, &header, data) != 0)
        return false;
    return prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_RAISE, CAP_NET_BIND_SERVICE, 0, 0) == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    (void)argc;
    passBindRight();
    argv[0] = const_cast<char*>(PELMORA_PROGRAM_PATH);
    execv(PELMORA_PROGRAM_PATH, argv);
    std::fprintf(stderr, "PelmoraDNS: cannot start %s: %s\n", PELMORA_PROGRAM_PATH,
                 std::strerror(errno));
    return 127;
}
