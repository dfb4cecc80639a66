// Mesa's shader compiler keeps allocations for the life of the process, which
// the leak checker of sanitizer builds reports as leaks; these tests draw with
// it, so they check memory errors but not leaks.
extern "C" const char* __asan_default_options(); // NOLINT: the sanitizer's hook
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
