#include "host/Entry.h"
#include "host/KeyState.h"
#include "host/ScriptMain.h"
#include "tests/support/PluginFixture.h"

namespace {

using EntryTest = PluginTest;

TEST_F(EntryTest, AttachRegistersScriptThenKeyboardAndDetachUnregistersInTheSameOrder) {
    EXPECT_TRUE(onLibraryEvent(&moduleTag, LibraryEvent::processAttach));
    EXPECT_EQ(sim::registeredModule(), &moduleTag);
    EXPECT_EQ(sim::registeredScript(), &scriptMain);
    EXPECT_EQ(sim::registeredKeyboardHandler(), &onKeyboardMessage);

    EXPECT_TRUE(onLibraryEvent(&moduleTag, LibraryEvent::processDetach));
    EXPECT_EQ(sim::registeredScript(), nullptr);
    EXPECT_EQ(sim::registeredKeyboardHandler(), nullptr);

    const std::vector<std::string> expected = {"scriptRegister", "keyboardHandlerRegister",
                                               "scriptUnregister", "keyboardHandlerUnregister"};
    EXPECT_EQ(sim::traceLines(), expected); // and no native: nothing is deleted on unload
}

TEST_F(EntryTest, ThreadEventsDoNothingAndSucceed) {
    EXPECT_TRUE(onLibraryEvent(&moduleTag, LibraryEvent::threadAttach));
    EXPECT_TRUE(onLibraryEvent(&moduleTag, LibraryEvent::threadDetach));
    EXPECT_TRUE(sim::traceLines().empty());
}

} // namespace
