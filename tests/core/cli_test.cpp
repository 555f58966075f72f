// The loading step of the command-line modes.
#include "cli/load_files.h"

#include "app_state.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace gbx;

// With several files on one command line, each message names the file it is
// about, as the user wrote it.
TEST(CommandLineLoad, MessagesNameTheirFile) {
    test::ScratchDir dir;
    const std::string head = "T(C)\r\nP(bar)\r\n 400 800 1000 9000\r\n";
    const std::string a = dir.write("A.P1", head);
    const std::string b = dir.write("B.P1", head + "  x 2    1\r\n");
    const std::string c = dir.write("C.P1", head);
    AppState state;
    std::ostringstream err;
    int calls = 0;
    EXPECT_EQ(LoadFilesForCli(state, {a, b, c, a}, err, [&] { ++calls; }), 2);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(err.str(), b + ": Error: incorrect number of labels:   x 2\n" + a + ": Error: file " +
                             a + " is already loaded!\n");
    EXPECT_EQ(state.Model.PlotFiles, (std::vector<std::string>{a, c}));
}
