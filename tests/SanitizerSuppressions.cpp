// Reports the thread sanitizer leaves out in every test program, each outside this product's
// code and not caused by how it is used:
// - the software OpenGL driver and its code generator are not built with the sanitizer, so
//   their own ordering is not seen: their locks and buffers look raced, and the generator's
//   locks look taken in both orders (by library, not called_from_lib, which ends the process
//   when the driver is unloaded);
// - the framework writes the message thread's id under a lock whenever a host's idle call runs
//   the queue, and its OpenGL thread reads it without one to ask whether it holds the message
//   manager's lock.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:swrast_dri.so\n"
           "deadlock:swrast_dri.so\n"
           "race:libLLVM\n"
           "deadlock:libLLVM\n"
           "race:juce::MessageManager::currentThreadHasLockedMessageManager\n";
}
