// Each shared library of the project carries its own hidden copy of the C++ run-time's handler
// for a call of a pure virtual function. The vtables of abstract classes then point into their
// own library, a relative relocation each, where every such slot was a symbol that the dynamic
// loader looked up in libstdc++ when the library was loaded (about 15,000 in the dataset
// library). What the handler does is the run-time's: it reports the call and ends the program.
#include <cstdio>
#include <exception>

extern "C" __attribute__((visibility("hidden"), noreturn)) void __cxa_pure_virtual() {
  std::fputs("pure virtual method called\n", stderr);
  std::terminate();
}
