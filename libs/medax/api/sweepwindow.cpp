// The sweep-window family of the exports: the record copies (one definition per row of
// MEDAX_SWEEPWINDOW_RECORDS), files, drag and drop, and limit lines.
#include "api/SweepWindow.h"

#include <medax/medax.h>
#include <platform/guard.h>

#include <cerrno>

#include "Serialization/Errors.h"
#include "api/Frame.h"

namespace Api = Kdl::Api;

namespace {

// Decides what a record copy does to the caller's status before the copy starts: ZERO writes kOk,
// KEEP leaves the value the caller passed in. The rule comes from the record's row in the list, so
// it is fixed at compile time.
enum class StatusRule { ZERO, KEEP };

Api::SweepDocument& Doc() {
  return Api::CurrentSweepWindow();
}

// A caller may pass a null status, so the direct status writes below go through this check.
void SetSweepStatus(int16_t* status, int16_t code) {
  if (status) *status = code;
}

template <StatusRule rule>
void StatusBeforeCopy(int16_t* status) {
  if constexpr (rule == StatusRule::ZERO) SetSweepStatus(status, Api::kOk);
}

// `locate` answers the document's record, or null for a sweep out of range.
template <StatusRule rule, class Locate, class R>
void Put(int16_t* status, Locate locate, const R* record) {
  // The status is settled before the copy and not revised here: under ZERO, a sweep out of range
  // or a null record still ends as kOk, with nothing copied.
  StatusBeforeCopy<rule>(status);
  // The lookup runs inside the guard because it can throw as well as answer null; the rows with a
  // copy index go through at().
  platform::Guard([&] {
    auto* target = locate();
    if (target && record) target->copyIn(*record);
  });
}

// The opposite direction to Put. When the sweep or the record is null, the caller's buffer keeps
// its old contents.
template <StatusRule rule, class Locate, class R>
void Take(int16_t* status, Locate locate, R* record) {
  StatusBeforeCopy<rule>(status);
  platform::Guard([&] {
    auto* target = locate();
    if (target && record) target->copyOut(*record);
  });
}

// The body of everything else: status 0 first, 1 when anything fails (no error text kept).
template <class F>
void RunSweepExport(int16_t* status, F&& body) {
  platform::Guard([status] { SetSweepStatus(status, Api::kFailed); },
                  [&] {
                    // kOk is written first so that a body can replace it with its own code and
                    // return normally; the argument checks below report kFailed that way, without
                    // throwing.
                    SetSweepStatus(status, Api::kOk);
                    body();
                  });
}

}  // namespace

// Makes a lambda, not a pointer, so that Doc() is called only inside the guard of Put or Take.
#define MEDAX_SWW_IN_DOC(name) [] { return &Doc().window().name; }
// Uses the parameter named sweep of the function it expands in, so that name must stay. The member
// may be an expression such as name.at(copy), evaluated only once the sweep is known to exist.
#define MEDAX_SWW_IN_SWEEP(name, member)   \
  [=] {                                    \
    Api::SwpSweep* s = Doc().sweep(sweep); \
    return s ? &s->member : nullptr;       \
  }

// The shape is pasted onto the macro name to choose the signature: DOC has no index, PLOT takes a
// sweep, COPY takes a sweep and a copy, and COPY_GET is the COPY getter alone.
#define MEDAX_SWW_DEFINE(X, shape, rule, name, Record) MEDAX_SWW_DEFINE_##shape(rule, name, Record)
// The row's name is both the member of window() and the tail of the exported symbol, so renaming a
// row changes what callers link to.
#define MEDAX_SWW_DEFINE_DOC(rule, name, Record)                                             \
  extern "C" void SweepFileWindowSet##name(int16_t* status, const Record* record) noexcept { \
    Put<StatusRule::rule>(status, MEDAX_SWW_IN_DOC(name), record);                           \
  }                                                                                          \
  extern "C" void SweepFileWindowGet##name(int16_t* status, Record* record) noexcept {       \
    Take<StatusRule::rule>(status, MEDAX_SWW_IN_DOC(name), record);                          \
  }
#define MEDAX_SWW_DEFINE_PLOT(rule, name, Record)                           \
  extern "C" void SweepFileWindowSet##name(int16_t* status, int16_t sweep,  \
                                           const Record* record) noexcept { \
    Put<StatusRule::rule>(status, MEDAX_SWW_IN_SWEEP(name, name), record);  \
  }                                                                         \
  extern "C" void SweepFileWindowGet##name(int16_t* status, int16_t sweep,  \
                                           Record* record) noexcept {       \
    Take<StatusRule::rule>(status, MEDAX_SWW_IN_SWEEP(name, name), record); \
  }
#define MEDAX_SWW_DEFINE_COPY_GET(rule, name, Record)                                    \
  extern "C" void SweepFileWindowGet##name(int16_t* status, int16_t sweep, int16_t copy, \
                                           Record* record) noexcept {                    \
    Take<StatusRule::rule>(status, MEDAX_SWW_IN_SWEEP(name, name.at(copy)), record);     \
  }
#define MEDAX_SWW_DEFINE_COPY(rule, name, Record)                                        \
  extern "C" void SweepFileWindowSet##name(int16_t* status, int16_t sweep, int16_t copy, \
                                           const Record* record) noexcept {              \
    Put<StatusRule::rule>(status, MEDAX_SWW_IN_SWEEP(name, name.at(copy)), record);      \
  }                                                                                      \
  MEDAX_SWW_DEFINE_COPY_GET(rule, name, Record)

// Must stay outside the unnamed namespace, which would give these functions internal linkage and
// drop them from the exports.
MEDAX_SWEEPWINDOW_RECORDS(MEDAX_SWW_DEFINE, _)

extern "C" void SweepFileWindowInit() noexcept {
  platform::Guard([] { Doc().reset(); });
}

extern "C" void SweepFileWindowSaveFile(int16_t* status, const char* const* path) noexcept {
  // Declared outside the guarded body so that the code survives the exception and can be read
  // after the guard has finished.
  int why = 0;
  RunSweepExport(status, [&] {
    try {
      Doc().save(Api::PathFromText(Api::InText(status, path)));
    } catch (const Sys::Serialization::WriteError& e) {
      why = e.code();
      // Rethrown so that the outer guard still turns the status into kFailed.
      throw;
    }
  });
  // Set last, so that library calls made while the exception is handled cannot overwrite it. A
  // failure other than WriteError leaves why at 0, and errno then becomes 0.
  if (status && *status != Api::kOk) errno = why;
}

extern "C" void SweepFileWindowLoadFile(int16_t* status, const char* const* path) noexcept {
  RunSweepExport(status, [&] { Doc().load(Api::PathFromText(Api::InText(status, path))); });
}

extern "C" void SweepFileWindowCreateDragDropData(int16_t* status, int32_t* length,
                                                  int16_t mode) noexcept {
  RunSweepExport(status, [&] {
    const int32_t n = Doc().createDrag(mode);
    // A negative size keeps the kOk already set and leaves length unwritten.
    if (n < 0) return;
    // Tested only after createDrag has run, so a null length reports kFailed although the data has
    // been requested.
    if (length)
      *length = n;
    else
      SetSweepStatus(status, Api::kFailed);
  });
}

extern "C" void SweepFileWindowGetDragDropData(int16_t* status, uint8_t* block, int32_t length,
                                               int16_t mode) noexcept {
  RunSweepExport(status, [&] {
    if (!block || length < 1)
      SetSweepStatus(status, Api::kFailed);
    else
      Doc().getDrag(block, length, mode);
  });
}

extern "C" void SweepFileWindowSetDragDropData(int16_t* status, const uint8_t* block,
                                               int32_t length, int16_t* mode) noexcept {
  RunSweepExport(status, [&] {
    // The length test also protects the read of block[0] below.
    if (!block || length < 1) {
      SetSweepStatus(status, Api::kFailed);
      return;
    }
    // The mode is reported also when the sweeps cannot be read.
    if (mode) *mode = block[0];
    Doc().setDrag(block, length);
  });
}

extern "C" void SweepFileWindowSetLimitLine(int16_t* status, SwpSwRg* rg, int16_t kind,
                                            const char* const* path, int16_t limitType,
                                            SwpSuLineSettings* lineSettings) noexcept {
  RunSweepExport(status, [&] {
    const std::string text = Api::InText(status, path);
    if (!rg || !lineSettings) {
      SetSweepStatus(status, Api::kFailed);
      return;
    }
    // SetLimitLine answers a status code of its own, which replaces the kOk. A path conversion
    // that throws ends as kFailed instead.
    SetSweepStatus(status,
                   Api::SetLimitLine(*rg, kind, Api::PathFromText(text), limitType, *lineSettings));
  });
}

extern "C" int16_t SweepFileWindowGetLimitLineResult(int16_t* status, const SwpSwRg* rg,
                                                     int16_t kind, int16_t test) noexcept {
  // Does not use RunSweepExport, because the status may be written only when the result asks for
  // it. A null register answers 0 and leaves the status alone.
  return platform::Guard(int16_t{0}, [&] {
    if (!rg) return int16_t{0};
    const Api::LimitResult r = Api::TestLimitLine(*rg, kind, test);
    if (r.touchStatus) SetSweepStatus(status, Api::kOk);
    return r.result;
  });
}
