// Built into every program that links the runner when the sanitizers are on: LeakSanitizer
// asks for these at start. Fontconfig keeps a little state of its own for the life of the
// process (freed by nobody, with no frame of ours on it); every other leak is still reported.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_options();

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// The list of suppressions used would end every run's output.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
