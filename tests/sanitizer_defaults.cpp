// Linked into the test programs of the sanitizer build. The window system
// and GL libraries leak a little of their own; the game's leaks are still
// reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libX11.so\n"
           "leak:libxcb\n"
           "leak:libGLX\n"
           "leak:libGL.so\n"
           "leak:libGLdispatch\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libdrm\n"
           "leak:libSDL-1.2\n"
           "leak:libfltk\n"
           "leak:libopenal\n"
           "leak:libalut\n"
           "leak:libdbus\n"
           "leak:libfontconfig\n";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
