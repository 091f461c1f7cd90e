/*
 * Counts the system calls of a thread by having a seccomp filter turn them into SIGSYS, whose
 * handler records each call and then carries it out. installOnThisThread has to run on the thread
 * to be watched; arm and disarm then mark the stretch that counts, and the getters read the
 * result. The counters are shared by the whole process. While disarmed, calls still take the way
 * through the handler but are not recorded. Where this cannot work, stubs take the place of the
 * functions.
 */
#include "SystemCallCounter.h"

#include <atomic>

// Not under the thread sanitizer: its runtime takes the trap's signal first and makes system
// calls of its own before the handler runs, which the filter traps again with the signal
// blocked, and the kernel ends the process.
#if defined(__linux__) && defined(__x86_64__) && ! defined(__SANITIZE_THREAD__)

 #include <csignal>
 #include <cstddef>
 #include <cstdint>
 #include <cstring>
 #include <linux/audit.h>
 #include <linux/filter.h>
 #include <linux/seccomp.h>
 #include <sys/prctl.h>
 #include <sys/syscall.h>
 #include <ucontext.h>
 #include <unistd.h>

// Makes system call `number` with up to six arguments; the filter lets through calls whose
// return address is duskharrowCountedSyscallReturn.
extern "C" long duskharrowCountedSyscall (long number, long a1, long a2, long a3, long a4, long a5, long a6);
// Only the address of this label matters; nothing is read from it.
extern "C" char duskharrowCountedSyscallReturn[];

// Moves the arguments from the C calling convention to the kernel's, each register being read
// before it is overwritten. The fourth goes to r10 because syscall itself overwrites rcx, and the
// seventh C argument lies on the stack above the return address. The result is the kernel's raw
// one, a negative error number on failure, and errno is left alone.
asm (R"(
    .text
    .globl duskharrowCountedSyscall
    .type duskharrowCountedSyscall, @function
duskharrowCountedSyscall:
    mov %rdi, %rax
    mov %rsi, %rdi
    mov %rdx, %rsi
    mov %rcx, %rdx
    mov %r8, %r10
    mov %r9, %r8
    mov 8(%rsp), %r9
    syscall
    .globl duskharrowCountedSyscallReturn
duskharrowCountedSyscallReturn:
    ret
    .size duskharrowCountedSyscall, .-duskharrowCountedSyscall
)");

namespace
{
std::atomic<bool> armed { false };
std::atomic<int> count { 0 };
std::atomic<int> firstNumber { -1 };

void onTrappedCall (int, siginfo_t* info, void* context)
{
    auto& registers = static_cast<ucontext_t*> (context)->uc_mcontext.gregs;

    if (armed.load())
    {
        int none = -1;
        // Succeeds only while the value is still -1, so later calls do not replace the first.
        firstNumber.compare_exchange_strong (none, info->si_syscall);
        count.fetch_add (1);
    }

    // Written into the saved registers, the result reaches the interrupted code when the handler
    // returns, as if its own syscall instruction had run.
    registers[REG_RAX] = duskharrowCountedSyscall (info->si_syscall,
                                                   registers[REG_RDI],
                                                   registers[REG_RSI],
                                                   registers[REG_RDX],
                                                   registers[REG_R10],
                                                   registers[REG_R8],
                                                   registers[REG_R9]);
}

bool installHandler() noexcept
{
    struct sigaction action {};
    action.sa_sigaction = onTrappedCall;
    // SA_NODEFER keeps SIGSYS unblocked inside the handler; a call trapped while it is blocked
    // would end the process.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset (&action.sa_mask);
    return sigaction (SIGSYS, &action, nullptr) == 0;
}
} // namespace

bool SystemCallCounter::isAvailable() noexcept { return true; }

bool SystemCallCounter::installOnThisThread() noexcept
{
    // The handler serves the whole process and is installed once, the filter once for each thread.
    // The handler must come first, since the default action of SIGSYS ends the process.
    static const bool handlerInstalled = installHandler();
    if (! handlerInstalled)
        return false;

    // The filter compares 32 bits at a time, so the address is split: 0x555512345678 becomes
    // 0x12345678 and 0x5555.
    const auto allowed = reinterpret_cast<std::uint64_t> (duskharrowCountedSyscallReturn);
    const auto ipLow = static_cast<std::uint32_t> (allowed);
    const auto ipHigh = static_cast<std::uint32_t> (allowed >> 32);

    // The last two numbers of a jump say how many instructions to skip on a match and on a
    // mismatch. A wrong low half skips three and lands on the trap at the end. Calls of another
    // architecture pass uncounted.
    sock_filter filter[] = {
        BPF_STMT (BPF_LD | BPF_W | BPF_ABS, offsetof (seccomp_data, arch)),
        BPF_JUMP (BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT (BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        // The return from the handler itself.
        BPF_STMT (BPF_LD | BPF_W | BPF_ABS, offsetof (seccomp_data, nr)),
        BPF_JUMP (BPF_JMP | BPF_JEQ | BPF_K, __NR_rt_sigreturn, 0, 1),
        BPF_STMT (BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        // The trampoline.
        BPF_STMT (BPF_LD | BPF_W | BPF_ABS, offsetof (seccomp_data, instruction_pointer)),
        BPF_JUMP (BPF_JMP | BPF_JEQ | BPF_K, ipLow, 0, 3),
        BPF_STMT (BPF_LD | BPF_W | BPF_ABS, offsetof (seccomp_data, instruction_pointer) + 4),
        BPF_JUMP (BPF_JMP | BPF_JEQ | BPF_K, ipHigh, 0, 1),
        BPF_STMT (BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT (BPF_RET | BPF_K, SECCOMP_RET_TRAP),
    };
    sock_fprog program { static_cast<unsigned short> (sizeof (filter) / sizeof (filter[0])), filter };

    // Without this the kernel refuses a filter from an unprivileged process. Neither the setting
    // nor the filter can be taken back, and threads started later by this one inherit both.
    if (prctl (PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    return syscall (SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

void SystemCallCounter::arm() noexcept
{
    // Cleared before the flag is set, so no call recorded after arming is wiped.
    count.store (0);
    firstNumber.store (-1);
    armed.store (true);
}

// Leaves the counters as they are, so they can be read afterwards.
void SystemCallCounter::disarm() noexcept { armed.store (false); }
int SystemCallCounter::getCount() noexcept { return count.load(); }
int SystemCallCounter::getFirstCallNumber() noexcept { return firstNumber.load(); }

#else

// The zero count below then means "not measured", so callers have to ask here first.
bool SystemCallCounter::isAvailable() noexcept { return false; }
bool SystemCallCounter::installOnThisThread() noexcept { return false; }
void SystemCallCounter::arm() noexcept {}
void SystemCallCounter::disarm() noexcept {}
int SystemCallCounter::getCount() noexcept { return 0; }
int SystemCallCounter::getFirstCallNumber() noexcept { return -1; }

#endif
