// The connection manager against a recording transport: value records and their transactions,
// requests and their replies, transaction control, error records, unknown and closed ports.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Exception.h"
#include "Serialization/Errors.h"
#include "ipc/ConnectionManager.h"
#include "ipc/EnumSettingInterface.h"
#include "ipc/SystemInfo.h"
#include "ipc_test_util.h"

namespace {
namespace connection_manager_test {

namespace {

using namespace ipc_test;
using Kdl::Common::ConnectionManager;
using Kdl::Common::DoubleSetting;
using Kdl::Common::DoubleSettingInterface;
using Kdl::Common::EnumSetting;
using Kdl::Common::EnumSettingInterface;
using Sys::IPC_VARIANT;
using MeasurementMode = Sys::Ta::Enum::MeasurementMode::Type;

// A value record: word 1 the index, the variant from byte 16.
Bytes ValueRecord(uint32_t index, const IPC_VARIANT& v) {
  return Words({0, index, 0, 0}) + v;
}

// Sets up the singleton manager with two open ports, a recording transport and three settings
// behind two containers. The settings are declared before the containers, so they outlive the
// interfaces that refer to them. The tests compare against the starting values: 5e8 for rf, 10 for
// attenuation and item 1 for mode.
struct ConnectionFixture : ::testing::Test {
  DoubleSetting rf{"RF", true, true, 5e8, 1e6, 3e9, Sys::Unit::Hertz};
  DoubleSetting attenuation{"Attenuation", true, true, 10, 0, 40, Sys::Unit::dB};
  EnumSetting<MeasurementMode> mode{"MeasurementMode", true, true, MeasurementMode{1}, false};
  Kdl::Common::InterfaceContainer own;
  Kdl::Common::InterfaceContainer application;
  Kdl::Common::ContainerRequestHandler handler{&own, &application};
  RecordingTransport transport;
  ConnectionManager* manager = ConnectionManager::instance();

  ConnectionFixture() {
    // A request names an interface by both numbers, here 3 and 240, while a value record carries
    // only the second. The indexes must therefore agree with the records the tests build.
    application.addSubInterface(
        3, 240, std::make_unique<EnumSettingInterface<MeasurementMode>>(mode, 240, 1, 1));
    application.addSubInterface(3, 29, std::make_unique<DoubleSettingInterface>(rf, 29, 1, 1));
    own.addSubInterface(3, 5, std::make_unique<DoubleSettingInterface>(attenuation, 5, 1, 1));
    manager->setRequestHandler(&handler);
    manager->setTransport(&transport);
    manager->newPort(1);
    manager->newPort(2);
  }
  // The manager outlives the fixture, while the transport and handler are members of it, so both
  // pointers are cleared before the members are destroyed.
  ~ConnectionFixture() override {
    manager->setTransport(nullptr);
    manager->setRequestHandler(nullptr);
  }

  // Feeds in one message as though it had arrived on the port. Of the types used below, 0 sets a
  // value, 1 and 3 change it relative to the current one, 5 begins a transaction, 6 commits it and
  // 7 carries a request.
  void send(uint32_t port, uint32_t type, const Bytes& payload = {}) {
    manager->receive(port, type, payload.data(), payload.size());
  }
  static IPC_VARIANT Dv(double x) { return IPC_VARIANT::make(IPC_VARIANT::Double, x); }
};

TEST_F(ConnectionFixture, ValueRecordWithoutTransactionIsCommittedAndPublishedToEveryClient) {
  send(1, 0, ValueRecord(29, Dv(7e8)));
  EXPECT_EQ(rf.getValue(), 7e8);
  EXPECT_FALSE(manager->hasOpenTransaction(1));
  const auto sent = transport.take();
  ASSERT_EQ(sent.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(sent[k].port, k + 1);
    EXPECT_EQ(sent[k].type, 0u);
    EXPECT_EQ(WordAt(sent[k].payload, 4), 29u);
    // Offset 8 holds 255 when no request caused the change. A commit made by request puts that
    // request's first word there, as with 77 in TransactionControlRequests.
    EXPECT_EQ(WordAt(sent[k].payload, 8), 255u);
  }
  // Below 29: the manager's own container.
  send(1, 3, ValueRecord(5, Dv(5)));
  // Type 3 adds to the current value: 10 + 5 = 15.
  EXPECT_EQ(attenuation.getValue(), 15);
}

TEST_F(ConnectionFixture, RecordsBetweenBeginAndCommitShareOneTransaction) {
  send(1, 5);
  EXPECT_TRUE(manager->hasOpenTransaction(1));
  send(1, 0, ValueRecord(29, Dv(7e8)));
  // The same setting is written twice so that the count after the commit shows one change record
  // per client, not one per write.
  send(1, 0, ValueRecord(29, Dv(8e8)));
  // Type 1 with the value 1 moves the mode from item 1 to item 2.
  send(1, 1, ValueRecord(240, IPC_VARIANT::make<int32_t>(1, 1)));
  EXPECT_TRUE(transport.take().empty());
  send(1, 6);
  EXPECT_FALSE(manager->hasOpenTransaction(1));
  EXPECT_EQ(rf.getValue(), 8e8);
  EXPECT_EQ(mode.getItem(), 2u);
  EXPECT_EQ(transport.take().size(), 4u);  // two settings, two clients, once each

  send(2, 6);  // commit without begin: an empty transaction
  EXPECT_FALSE(manager->hasOpenTransaction(2));
  EXPECT_FALSE(Kdl::Common::TransactionManager::instance()->isTransactionOpen());
}

// The records fail for different reasons, but sent outside a client transaction they must all
// leave the values as they were and no transaction open.
TEST_F(ConnectionFixture, FailingRecordRollsBackTheTransactionItOpenedOnly) {
  const struct {
    const char* what;
    Bytes record;
  } failures[] = {
      {"wrong variant", ValueRecord(29, IPC_VARIANT::make<int32_t>(2, 1))},
      {"unknown index", ValueRecord(30, Dv(1))},
      {"index beyond the enumeration", ValueRecord(900, Dv(1))},
      {"short record", Words({0, 29})},
      {"item beyond the enumeration", ValueRecord(240, IPC_VARIANT::make<uint32_t>(3, 16))},
  };
  for (const auto& f : failures) {
    send(1, 0, f.record);
    EXPECT_FALSE(manager->hasOpenTransaction(1)) << f.what;
    EXPECT_FALSE(Kdl::Common::TransactionManager::instance()->isTransactionOpen()) << f.what;
  }
  EXPECT_EQ(rf.getValue(), 5e8);
  EXPECT_EQ(mode.getItem(), 1u);

  // Inside the client's own transaction a failure keeps what came before.
  send(1, 5);
  send(1, 0, ValueRecord(29, Dv(9e8)));
  // No interface has index 30, so this record fails. The transaction was begun by type 5 and not
  // by the record, so it stays open and still holds 9e8.
  send(1, 0, ValueRecord(30, Dv(1)));
  EXPECT_TRUE(manager->hasOpenTransaction(1));
  send(1, 6);
  EXPECT_EQ(rf.getValue(), 9e8);
}

// Each ignored message would leave a trace if it were handled: either 7e8 in place of the starting
// 5e8, or something sent through the transport.
TEST_F(ConnectionFixture, UnknownPortBlockingAndOtherTypesAreIgnored) {
  send(9, 0, ValueRecord(29, Dv(7e8)));
  send(9, 7, Words({1, 2, 3, 240, 0, 44}));
  send(1, 8, ValueRecord(29, Dv(7e8)));
  manager->setBlocking(true);
  send(1, 0, ValueRecord(29, Dv(7e8)));
  // Blocking is state of the singleton, so it is switched off again here; left on, it would make
  // the manager ignore the messages of later tests.
  manager->setBlocking(false);
  EXPECT_EQ(rf.getValue(), 5e8);
  EXPECT_TRUE(transport.take().empty());
}

TEST_F(ConnectionFixture, RequestsAreAnsweredSynchronously) {
  struct Case {
    const char* what;
    Bytes request;
    uint32_t type;
    std::string reply;
  };
  Sys::OutputMessage notFound;
  notFound.writeUnsigned(0);
  notFound.writeString("No such index (categoryId=0, index=49)");
  Sys::OutputMessage tooMany;
  tooMany.writeUnsigned(0);
  tooMany.writeString("Too many arguments in message passed to MemberFunctionInterface");
  // Words one and two only identify the request, three and four select the interface, five and six
  // the category and function; a reply starts with all six. The order of the cases matters: "item"
  // has to read the starting item 1 before "set" changes it to 2.
  const Case cases[] = {
      {"item", Words({0xA, 0xB, 3, 240, 0, 44}), 2, Hex(Words({0xA, 0xB, 3, 240, 0, 44, 1}))},
      {"function 49", Words({0xA, 0xB, 3, 240, 0, 49}), 3,
       Hex(Join(Words({0xA, 0xB, 3, 240, 0, 49}), notFound.bytes()))},
      {"surplus", Words({1, 2, 3, 240, 0, 44, 0}), 3,
       Hex(Join(Words({1, 2, 3, 240, 0, 44}), tooMany.bytes()))},
      {"set", Words({1, 2, 3, 240, 0, 45, 2}), 2, Hex(Words({1, 2, 3, 240, 0, 45}))},
  };
  for (const Case& c : cases) {
    send(2, 7, c.request);
    const auto sent = transport.take();
    // The "set" case also commits a change, so change records can stand beside the reply. The
    // reply is the one marked synchronous.
    const auto reply =
        std::find_if(sent.begin(), sent.end(), [](const auto& s) { return s.synchronous; });
    ASSERT_NE(reply, sent.end()) << c.what;
    EXPECT_EQ(reply->port, 2u) << c.what;
    EXPECT_EQ(reply->type, c.type) << c.what;
    EXPECT_EQ(Hex(reply->payload), c.reply) << c.what;
    EXPECT_FALSE(manager->hasOpenTransaction(2)) << c.what;
  }
  EXPECT_EQ(mode.getItem(), 2u);
}

// With 0 as the third word, a request addresses transaction control: 17 begins, 18 commits and
// takes a mode as its argument, 19 rolls back. The transaction begun by 17 stays open after the
// reply, unlike the ones opened for the requests in the test above.
TEST_F(ConnectionFixture, TransactionControlRequests) {
  send(1, 7, Words({4, 5, 0, 17}));
  auto sent = transport.take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0].payload), Hex(Words({4, 5, 0, 17})));
  EXPECT_TRUE(manager->hasOpenTransaction(1));

  send(1, 0, ValueRecord(29, Dv(6e8)));
  send(1, 7, Words({77, 5, 0, 18, 0}));  // commit: the change records carry the request
  sent = transport.take();
  // Two change records, one per port, come before the reply to the commit.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(WordAt(sent[0].payload, 8), 77u);
  EXPECT_EQ(sent[2].type, 2u);
  EXPECT_EQ(Hex(sent[2].payload), Hex(Words({77, 5, 0, 18})));
  EXPECT_FALSE(manager->hasOpenTransaction(1));
  EXPECT_EQ(rf.getValue(), 6e8);

  send(1, 5);
  send(1, 0, ValueRecord(29, Dv(2e8)));
  send(1, 7, Words({4, 5, 0, 19}));  // roll back
  EXPECT_EQ(rf.getValue(), 6e8);
  EXPECT_FALSE(manager->hasOpenTransaction(1));
  EXPECT_EQ(transport.take().size(), 1u);  // the reply only: nothing was committed

  send(1, 7, Words({4, 5, 0, 18}));  // commit without a mode: an error, the new transaction goes
  sent = transport.take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 3u);
  EXPECT_FALSE(manager->hasOpenTransaction(1));
}

TEST_F(ConnectionFixture, ClosedPortTakesBackItsOpenTransaction) {
  send(1, 5);
  send(1, 0, ValueRecord(29, Dv(7e8)));
  manager->portClosed(1);
  EXPECT_EQ(rf.getValue(), 5e8);
  EXPECT_EQ(manager->portCount(), 1u);
  EXPECT_FALSE(Kdl::Common::TransactionManager::instance()->isTransactionOpen());
  send(2, 0, ValueRecord(29, Dv(8e8)));
  EXPECT_EQ(rf.getValue(), 8e8);
  // The single message shows two things: the roll back published nothing, and port 1 no longer
  // receives change records.
  const auto sent = transport.take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].port, 2u);
}

TEST(ConnectionManagerErrors, ErrorRecords) {
  // AppendCurrentError takes no exception argument, so it has to run inside the handler, while the
  // exception is still the current one.
  const auto record = [](auto&& raise) {
    Sys::OutputMessage out;
    try {
      raise();
    } catch (...) {
      Kdl::Common::AppendCurrentError(out);
    }
    return Hex(out.bytes());
  };
  const auto expected = [](uint32_t kind, const char* text) {
    Sys::OutputMessage out;
    out.writeUnsigned(kind);
    out.writeString(text);
    return Hex(out.bytes());
  };
  EXPECT_EQ(record([] { throw Kdl::Common::ListError("list"); }), expected(6, "list"));
  EXPECT_EQ(record([] { throw Sys::Serialization::ReadError("bad file"); }),
            expected(7, "bad file"));
  EXPECT_EQ(record([] { throw std::runtime_error("plain"); }), expected(0, "plain"));
  EXPECT_EQ(record([] { throw 5; }), expected(0xFFFFFFFFu, "Unknown and unexpected error"));
}

}  // namespace

namespace {

TEST(SystemInfo, IdentificationAndRegistryTextsAreEmpty) {
  EXPECT_TRUE(Sys::Common::CurrentIdentification().empty());
  // Equal addresses show that repeated calls return a reference to one lasting object.
  EXPECT_EQ(&Sys::Common::CurrentIdentification(), &Sys::Common::CurrentIdentification());
  EXPECT_TRUE(Sys::Common::ReadRegistryString(u"SerialNumber").empty());
}

}  // namespace

}  // namespace connection_manager_test
}  // namespace
