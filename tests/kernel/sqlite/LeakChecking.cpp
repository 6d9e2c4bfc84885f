// Under the address sanitizer, the leak checker's own tracer sometimes crashes as one of these test processes ends,
// when the machine is loaded ("Tracer caught signal 11"), for a cause not yet found. Until it is, the kernel's tests
// run under the address sanitizer without the leak checker; every other test program keeps it.
#if defined(__SANITIZE_ADDRESS__)
extern "C" [[gnu::visibility("default")]] char const* __asan_default_options()
{
    return "detect_leaks=0";
}
#endif
