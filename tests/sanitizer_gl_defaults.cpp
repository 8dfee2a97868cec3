// Linked, in the sanitizer build, into the test programs that open a GL
// window: Mesa's dlopen-ed drivers leak from modules LeakSanitizer cannot
// name, so those programs run without the leak check (ASan still checks
// every access).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
