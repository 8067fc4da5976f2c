/*
 * Exercises HostDatabase end to end: adding clients, sessions, actions and users, reading every
 * field back, positions within a session, field updates with their lastModified and revision
 * bookkeeping, provoked and real write failures, held changes with commit and rollback, and the
 * refusal of damaged or foreign files. The fixture tests share one open database with one client
 * and its first session. The HostDatabaseFile tests instead open and close their own instances
 * around the default file. Two tests fork child processes that open that file on their own. Each
 * failure is checked by comparing what raisedNumber reports for a call with an errors constant or
 * an HRESULT.
 */
#include "host/HostDatabase.h"
#include "host/HostErrors.h"
#include "host/testing/RaisedNumber.h"

#include "platform/com/HResult.h"
#include "platform/testing/ReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>

namespace {

using namespace host;
using host::testing::raisedNumber;

// Reads the whole file as binary. istreambuf_iterator keeps every byte, zeros and line ends
// included, untranslated. A file that cannot be opened yields an empty string, because the stream
// fails and the range is empty.
std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Truncates before writing, so a shorter case fully replaces a longer one with no leftover tail.
// An empty string leaves an empty file, which the damaged-file test relies on.
void writeBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Members initialise in declaration order: db must exist before addClient, and client before
// addSession. The session made here is the client's first, so it has index 1.
struct HostDatabaseTest : ::testing::Test {
    HostDatabase db;
    RowId client = db.addClient({.firstName = "Ann", .lastName = "Smith", .clientNo = "17"});
    RowId session = db.addSession(client, 46000.0);
};

TEST_F(HostDatabaseTest, StoresActionsWithPositionsAndReadsEveryFieldBackExactly)
{
    // The public data holds a zero byte, so it must come back whole rather than cut short. The
    // long timeStamp is compared with EXPECT_EQ, so the double must round-trip exactly.
    ActionRecord audiogram{.dataTypeCode = 1,
                           .dataFormat = 200,
                           .publicData = Bytes{1, 2, 0, 3},
                           .privateData = Bytes{},
                           .dateCreated = 46000.25,
                           .lastModified = 46000.5,
                           .timeStamp = 46000.123456789012345,
                           .creatorModuleId = 0x200001,
                           .description = "New audiogram",
                           .userInitials = "JD"};
    const RowId first = db.addAction(session, audiogram);
    // publicData is left unset here, so it must read back as no value, unlike the empty but
    // present privateData above.
    const RowId second = db.addAction(session, ActionRecord{.dataTypeCode = 15, .dataFormat = 100});

    const ActionRecord stored = *db.action(first);
    // index is the action's position in its session, counted from 1.
    EXPECT_EQ(stored.index, 1);
    EXPECT_EQ(stored.sessionId, session);
    EXPECT_EQ(stored.publicData, audiogram.publicData);
    ASSERT_TRUE(stored.privateData.has_value()) << "an empty array must not come back as null";
    EXPECT_TRUE(stored.privateData->empty());
    EXPECT_EQ(stored.timeStamp, audiogram.timeStamp);
    EXPECT_EQ(stored.dateCreated, 46000.25);
    EXPECT_EQ(stored.creatorModuleId, 0x200001);
    EXPECT_EQ(stored.description, "New audiogram");
    EXPECT_EQ(stored.userInitials, "JD");

    EXPECT_FALSE(db.action(second)->publicData.has_value());
    // actionAt takes that 1-based position; position 3 with only 2 actions yields no value.
    EXPECT_EQ(db.actionAt(session, 2)->id, second);
    EXPECT_EQ(db.actionCount(session), 2);
    EXPECT_FALSE(db.actionAt(session, 3).has_value());

    // A second session of the same client gets index 2, and its first action starts again at index
    // 1.
    const RowId otherSession = db.addSession(client, 46001.0);
    EXPECT_EQ(db.session(otherSession)->index, 2);
    EXPECT_EQ(db.action(db.addAction(otherSession, {}))->index, 1) << "positions count per session";
}

TEST_F(HostDatabaseTest, ChangingAFieldTouchesLastModifiedUnlessItIsLastModified)
{
    // The last argument of setActionField is the modification time: the changes below at 2.0, 3.0
    // and 4.0 leave lastModified at 4.0.
    const RowId id = db.addAction(session, ActionRecord{.lastModified = 1.0});
    db.setActionField(id, ActionField::Description, std::string("Audiogram changed"), 2.0);
    db.setActionField(id, ActionField::PublicData, std::optional<Bytes>(Bytes{9}), 3.0);
    db.setActionField(id, ActionField::TimeStamp, 46000.75, 4.0);
    EXPECT_EQ(db.action(id)->description, "Audiogram changed");
    EXPECT_EQ(db.action(id)->publicData, Bytes{9});
    EXPECT_EQ(db.action(id)->timeStamp, 46000.75);
    EXPECT_EQ(db.action(id)->lastModified, 4.0);
    // Setting LastModified itself stores the given 7.0, not the time argument 8.0. It still counts
    // as a change, so four setActionField calls give revision 4.
    db.setActionField(id, ActionField::LastModified, 7.0, 8.0);
    EXPECT_EQ(db.action(id)->lastModified, 7.0);
    EXPECT_EQ(db.action(id)->revision, 4) << "every change is counted";

    // id + 100 names no action in this fresh database, so the write raises NotFound.
    EXPECT_EQ(raisedNumber([&] { db.setActionField(id + 100, ActionField::DataFormat, std::int64_t{100}, 1.0); }),
              errors::NotFound);
}

TEST_F(HostDatabaseTest, LinksKeepTheirOrderAndModuleDataIsPerUserAndModule)
{
    const RowId a = db.addAction(session, {});
    const RowId b = db.addAction(session, {});
    const RowId c = db.addAction(session, {});
    // Linking a to c a second time adds no duplicate and does not move c. The list keeps
    // first-link order, c then b. Links run one way: b has none.
    db.linkActions(a, c);
    db.linkActions(a, b);
    db.linkActions(a, c);
    EXPECT_EQ(db.linkedActions(a), (std::vector<RowId>{c, b}));
    EXPECT_TRUE(db.linkedActions(b).empty());

    const RowId user = db.addUser({.initials = "JD", .name = "Jo Doe"});
    EXPECT_FALSE(db.moduleData(user, 0x200001).has_value());
    // Module data is keyed by user and module id. The second write for 0x200001 replaces {1, 2}
    // with {3}, while 0x300001 keeps its own bytes.
    db.setModuleData(user, 0x200001, Bytes{1, 2});
    db.setModuleData(user, 0x200001, Bytes{3});
    db.setModuleData(user, 0x300001, Bytes{4});
    EXPECT_EQ(db.moduleData(user, 0x200001), Bytes{3});
    EXPECT_EQ(db.moduleData(user, 0x300001), Bytes{4});
}

TEST_F(HostDatabaseTest, AProvokedWriteFailureRaisesItsNumberAndChangesNothing)
{
    const RowId id = db.addAction(session, ActionRecord{.description = "before"});
    // Without counts, only the next write fails with the given number and leaves the stored value
    // untouched; the identical write after it succeeds.
    db.provokeWriteFailures(platform::com::RPC_E_SERVERFAULT, "The server threw an exception.");
    EXPECT_EQ(raisedNumber([&] { db.setActionField(id, ActionField::Description, std::string("after"), 1.0); }),
              platform::com::RPC_E_SERVERFAULT);
    EXPECT_EQ(db.action(id)->description, "before");
    db.setActionField(id, ActionField::Description, std::string("after"), 1.0);
    EXPECT_EQ(db.action(id)->description, "after") << "only the provoked write fails";
}

TEST_F(HostDatabaseTest, AProvokedFailureCanLetWritesThroughFirst)
{
    const RowId id = db.addAction(session, ActionRecord{.description = "before"});
    // With the extra arguments 1 and 2, the test expects two writes to pass, the third to fail,
    // and the fourth to pass again.
    db.provokeWriteFailures(platform::com::RPC_E_SERVERFAULT, "The server threw an exception.", 1, 2);
    db.setActionField(id, ActionField::Description, std::string("first"), 1.0);
    db.setActionField(id, ActionField::Description, std::string("second"), 1.0);
    EXPECT_EQ(raisedNumber([&] { db.setActionField(id, ActionField::Description, std::string("third"), 1.0); }),
              platform::com::RPC_E_SERVERFAULT);
    EXPECT_EQ(db.action(id)->description, "second");
    db.setActionField(id, ActionField::Description, std::string("fourth"), 1.0);
    EXPECT_EQ(db.action(id)->description, "fourth");
}

TEST_F(HostDatabaseTest, HeldChangesAreStoredAtTheCommitOrNotAtAll)
{
    const RowId id = db.addAction(session, ActionRecord{.description = "before"});
    // The same held changes run twice, rolled back first, so the committed round starts from the
    // unchanged description and a single session.
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        db.beginChanges();
        // While changes are held, a second beginChanges is refused with InvalidCall.
        EXPECT_EQ(raisedNumber([&] { db.beginChanges(); }), errors::InvalidCall);
        db.setActionField(id, ActionField::Description, std::string("after"), 1.0);
        db.addAction(db.addSession(client, 46001.0), ActionRecord{});
        // A fresh HostDatabase is a separate connection to the same default file. Until the commit
        // it must still see only the fixture's one session.
        EXPECT_EQ(HostDatabase().sessions(client).size(), 1u) << "another connection saw the changes before their commit";
        if (commit)
            db.commitChanges();
        else
            db.rollbackChanges();
        EXPECT_EQ(db.action(id)->description, commit ? "after" : "before");
        EXPECT_EQ(db.sessions(client).size(), commit ? 2u : 1u);
    }
    // After the loop nothing is held, so a commit is refused.
    EXPECT_EQ(raisedNumber([&] { db.commitChanges(); }), errors::InvalidCall) << "nothing held";
}

TEST_F(HostDatabaseTest, AFullDiskIsRaisedAsSuchAndTheHeldChangesAreTakenBack)
{
    const RowId id = db.addAction(session, ActionRecord{.description = "before"});
    // Reading page_count and setting max_page_count to it forbids the file from gaining a single
    // page.
    auto pages = db.connection().prepare("PRAGMA page_count");
    pages.step();
    // The file may not grow: what a full disk does to a write that needs room.
    db.connection().execute("PRAGMA max_page_count = " + std::to_string(pages.integer(0)));

    db.beginChanges();
    db.setActionField(id, ActionField::Description, std::string("after"), 1.0);
    // A 256 KiB blob needs new pages, so the add raises DiskFull. The rollback then also undoes
    // the earlier description change, and the count stays 1.
    EXPECT_EQ(raisedNumber([&] { db.addAction(session, ActionRecord{.publicData = Bytes(256 * 1024, 7)}); }),
              errors::DiskFull);
    db.rollbackChanges();
    EXPECT_EQ(db.action(id)->description, "before");
    EXPECT_EQ(db.actionCount(session), 1);
}

// A machine root that this workstation may only read (a share mounted
// read-only, another user's folder): the database still reads, and a write
// is refused as such, so that a module can tell the user why.
TEST(HostDatabaseFile, AWriteToADatabaseThatMayOnlyBeReadIsRaisedAsSuch)
{
    // The id is kept outside the block so that the first database is closed before its folder
    // becomes read-only.
    RowId client = 0;
    {
        HostDatabase db;
        client = db.addClient({.firstName = "Ann"});
    }
    // readOnly is declared before db, so db is destroyed first, while the folder is still
    // read-only.
    const platform::testing::ReadOnlyFolder readOnly(HostDatabase::defaultFile().parent_path());
    HostDatabase db;
    ASSERT_EQ(db.clients().size(), 1u);
    // Reading still works, with one client listed, but the write raises ReadOnly and stores
    // nothing.
    EXPECT_EQ(raisedNumber([&] { db.addSession(client, 46000.0); }), errors::ReadOnly);
    EXPECT_TRUE(db.sessions(client).empty());
}

// SQLite ends a transaction itself after some failures: a later write would
// then be stored on its own.
TEST_F(HostDatabaseTest, NoWriteGoesThroughAfterTheHeldChangesWereDropped)
{
    const RowId id = db.addAction(session, ActionRecord{.description = "before"});
    db.beginChanges();
    db.setActionField(id, ActionField::Description, std::string("dropped"), 1.0);
    // Rolling back directly on the connection ends the transaction without HostDatabase's
    // knowledge. The next write must be refused with DatabaseFailure rather than stored alone, and
    // rollbackChanges is still accepted afterwards.
    db.connection().rollback();
    EXPECT_EQ(raisedNumber([&] { db.setActionField(id, ActionField::Description, std::string("alone"), 1.0); }),
              errors::DatabaseFailure);
    db.rollbackChanges();
    EXPECT_EQ(db.action(id)->description, "before");
}

// What is left when the process is killed while it holds changes.
TEST_F(HostDatabaseTest, AKillBeforeTheCommitStoresNothingOfTheHeldChanges)
{
    const RowId id = db.addAction(session, ActionRecord{.description = "before"});
    // The child opens its own HostDatabase, holds two changes including a 64 KiB blob, then sends
    // itself SIGKILL, so no destructor or rollback runs. _exit(1) is reached only if something
    // throws or the kill returns; it skips static destructors and atexit handlers, and the
    // parent's WIFSIGNALED check then fails.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        try {
            HostDatabase writer;
            writer.beginChanges();
            writer.setActionField(id, ActionField::Description, std::string("after"), 1.0);
            writer.addAction(session, ActionRecord{.publicData = Bytes(64 * 1024, 7)});
            ::kill(::getpid(), SIGKILL);
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was not killed";

    // The reopened file must show neither held change. A further add must succeed, so the killed
    // writer's lock cannot still block writes.
    HostDatabase reopened;
    EXPECT_EQ(reopened.action(id)->description, "before");
    EXPECT_EQ(reopened.actionCount(session), 1);
    reopened.addAction(session, ActionRecord{});
    EXPECT_EQ(reopened.actionCount(session), 2) << "the killed writer's lock was not let go";
}

// Two children each add 40 actions to one session at the same time.
TEST(HostDatabaseFile, TwoProcessesAddingToOneSessionGetDistinctPositions)
{
    RowId session = 0;
    {
        HostDatabase db;
        session = db.addSession(db.addClient({.firstName = "Ann"}), 46000.0);
    }
    constexpr int kPerProcess = 40;
    std::vector<pid_t> children;
    for (int child = 0; child < 2; ++child) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 0;
            try {
                HostDatabase db;
                for (int i = 0; i < kPerProcess; ++i) db.addAction(session, ActionRecord{.dataTypeCode = child});
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer process failed";
    }
    HostDatabase db;
    std::set<int> positions;
    // The set drops duplicate positions. 80 distinct values with a maximum of 80 means the
    // positions are exactly 1 to 80, given that they start at 1 as shown earlier.
    for (const ActionRecord& action : db.actions(session)) positions.insert(action.index);
    EXPECT_EQ(positions.size(), 2u * kPerProcess);
    EXPECT_EQ(*positions.rbegin(), 2 * kPerProcess);
}

// Writes one client through HostDatabase and closes it at the end of the block, so the bytes read
// afterwards are the complete file.
std::string storedDatabaseWithOneClient()
{
    {
        HostDatabase db;
        db.addClient({.firstName = "Ann", .lastName = "Smith"});
    }
    return fileBytes(HostDatabase::defaultFile());
}

// Builds a valid SQLite file next to the default one, with an unrelated table, through the
// platform Connection directly rather than HostDatabase.
std::string anotherApplicationsDatabase()
{
    const auto file = HostDatabase::defaultFile().replace_filename("other.sqlite");
    platform::sqlite::Connection(file, raiseDatabaseFailure).execute("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES ('mine')");
    return fileBytes(file);
}

TEST(HostDatabaseFile, AFileMadeBeforeActionsCountedTheirChangesGetsTheCounter)
{
    RowId action = 0;
    {
        HostDatabase db;
        action = db.addAction(db.addSession(db.addClient({.firstName = "Ann"}), 46000.0),
                              ActionRecord{.description = "older"});
        // Dropping the revision column makes the file look like one from before revisions. On
        // reopening, the action must read revision 0 and count up from there.
        db.connection().execute("ALTER TABLE actions DROP COLUMN revision");
    }
    HostDatabase db;
    EXPECT_EQ(db.action(action)->description, "older");
    EXPECT_EQ(db.action(action)->revision, 0);
    db.setActionField(action, ActionField::Description, std::string("changed"), 1.0);
    EXPECT_EQ(db.action(action)->revision, 1);
}

TEST(HostDatabaseFile, ADamagedOrForeignFileIsRefusedAndLeftAsItWas)
{
    // Every damaged case is a copy of these sound bytes or a foreign file.
    const std::string sound = storedDatabaseWithOneClient();
    std::string brokenPage = sound;
    // Overwrites 8 bytes at offset 8192, the start of the third 4096-byte page.
    brokenPage.replace(4096 * 2, 8, std::string(8, '\x5A'));  // a page header
    std::string newer = sound;
    newer[63] = 9;  // the header's user version (big-endian, bytes 60-63)
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a text file", "This is not a database, just some text that someone saved here."},
        {"a damaged page", brokenPage},
        {"a newer version", newer},
        {"another application's database", anotherApplicationsDatabase()},
        // Taken as a new database, it would hide that the clients are gone.
        {"an empty file", ""},
    };
    // Each case replaces the default file. Opening must raise DatabaseDamaged and leave every byte
    // as it was, so nothing is repaired or created over the user's file.
    for (const auto& damaged : cases) {
        writeBytes(HostDatabase::defaultFile(), damaged.bytes);
        EXPECT_EQ(raisedNumber([] { HostDatabase db; }), errors::DatabaseDamaged) << damaged.what;
        EXPECT_EQ(fileBytes(HostDatabase::defaultFile()), damaged.bytes) << damaged.what << " was changed";
    }
    // Restoring the sound bytes shows that the refused opens left nothing behind that stops the
    // file from opening.
    writeBytes(HostDatabase::defaultFile(), sound);
    EXPECT_EQ(HostDatabase().clients().size(), 1u) << "the sound file opens again with its client";
}

}  // namespace
