// The instrument link as the instrument area calls it: the link library's exports in the
// program's texts, behind an interface that tests replace.
#pragma once

#include <QString>
#include <cstdint>

namespace vdk {

class Libraries;

class InstrumentLink {
 public:
  virtual ~InstrumentLink() = default;
  // Opens the link (mode 1: files over the command link) and answers "*IDN?"; status 0 only when
  // the link is up and the query was answered.
  virtual QString Connect(int16_t& status, int16_t mode, const QString& address, int16_t port,
                          int32_t timeoutMs) = 0;
  virtual void Disconnect() = 0;
  // 0 while connected.
  virtual int16_t GetConnected() = 0;
  // One command line, no answer read.
  virtual void Send(int16_t& status, const QString& command) = 0;
  virtual void SetCurrentDirectory(int16_t& status, const QString& folder) = 0;
};

// The link library kxscpi. A text that the 8-bit code page cannot hold is not sent (status 1).
class KxscpiLink : public InstrumentLink {
 public:
  explicit KxscpiLink(Libraries& libs) : libs_(libs) {}
  QString Connect(int16_t& status, int16_t mode, const QString& address, int16_t port,
                  int32_t timeoutMs) override;
  void Disconnect() override;
  int16_t GetConnected() override;
  void Send(int16_t& status, const QString& command) override;
  void SetCurrentDirectory(int16_t& status, const QString& folder) override;

 private:
  Libraries& libs_;
};

}  // namespace vdk
