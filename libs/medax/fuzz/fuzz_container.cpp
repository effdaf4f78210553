// Reads arbitrary bytes as a container file: through the generic composite skip, or into a bare
// dataset (header only). Errors are fine; crashes, hangs and allocations beyond the input's size
// are not.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Common/DatasetBase.h"
#include "Serialization/Codec.h"
#include "Serialization/File.h"
#include "Serialization/Skip.h"

// Which of the two reads this target makes, set at link time: the targets share one compiled copy
// of this source (fuzz_container_mode.cpp).
extern const bool kFuzzGenericSkip;

// Present when a sanitizer runtime is linked.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             size_t),
                                                         void (*free_hook)(const volatile void*))
    __attribute__((weak));

namespace {

bool watching = false;
size_t largest = 0;

void onMalloc(const volatile void*, size_t size) {
  if (watching && size > largest) largest = size;
}
void onFree(const volatile void*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (__sanitizer_install_malloc_and_free_hooks)
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace ser = Sys::Serialization;
  largest = 0;
  watching = true;
  try {
    ser::SpanSource source({reinterpret_cast<const char*>(data), size}, 0);
    if (kFuzzGenericSkip) {
      ser::CheckFileMagic(source);
      ser::SkipFileCreator(source);
      ser::CheckType<ser::Serializeable>(source);
      ser::SkipComposite(source);
    } else {
      Kdl::Common::Dataset dataset;
      ser::LoadContainer(dataset, source);
    }
  } catch (const ser::SerializationError&) {
  }
  watching = false;
  // Text read from the file may double in size as UTF-16; beyond that, and a fixed allowance
  // for stream buffers, every allocation must be backed by bytes of the input.
  if (largest > 2 * size + 65536) std::abort();
  return 0;
}
