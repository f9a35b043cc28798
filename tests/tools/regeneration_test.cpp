// The committed element files are exactly what the generator makes from data/source.
#include "delivered_files.h"
#include "temp_dir.h"

#include "common/text_reader.h"
#include "tools/datagen_modes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fs = std::filesystem;
using orbek::datagen::runDatagen;
using orbek::testing::dataDir;
using orbek::testing::filesWithExtension;
using orbek::testing::TempDir;

namespace {

struct DeliveredSet {
    const char* mode;
    const char* folder;
    const char* extension;
};

// GoogleTest finds this by the argument's namespace and uses it for the parameter in its messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const DeliveredSet& set, std::ostream* os)
{
    *os << set.mode;
}

class Regeneration : public ::testing::TestWithParam<DeliveredSet> {};

std::vector<std::string> names(const std::vector<fs::path>& files)
{
    std::vector<std::string> out;
    for (const fs::path& f : files)
        out.push_back(f.filename().string());
    return out;
}

TEST_P(Regeneration, EveryCommittedFileIsByteIdentical)
{
    const DeliveredSet set = GetParam();
    TempDir out;
    std::ostringstream log, err;
    // A failed run stops the test here and shows the generator's own error text, as the
    // comparisons below would have nothing useful to work on.
    ASSERT_EQ(runDatagen({set.mode, (dataDir() / "source").string(), out.path().string()}, log, err), 0)
        << err.str();

    const fs::path committed = dataDir() / set.folder;
    std::vector<fs::path> fresh = filesWithExtension(out.path(), set.extension);
    ASSERT_EQ(fresh.size(), 92u);
    // Names are compared in both directions before any content, so a committed file that the
    // generator no longer makes fails just as a missing one does.
    ASSERT_EQ(names(fresh), names(filesWithExtension(committed, set.extension)));
    for (const fs::path& f : fresh) {
        std::string want = orbek::readFileBytes(f);
        std::string have = orbek::readFileBytes(committed / f.filename());
        if (want != have) {
            // Finds the first differing byte, counted from 0. If one file is the beginning of the
            // other, this ends at the shorter length.
            std::size_t at = 0;
            while (at < want.size() && at < have.size() && want[at] == have[at])
                ++at;
            ADD_FAILURE() << f.filename() << " differs from the generated file at byte " << at;
        }
    }
    // Nothing but the generated files is left in the output folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 92);
}

// The last argument names each instance after its mode, so a failure tells which of the two sets
// is out of date.
INSTANTIATE_TEST_SUITE_P(DeliveredSets, Regeneration,
                         ::testing::Values(DeliveredSet{"ele", "ele", ".ele"},
                                           DeliveredSet{"mu_ele", "mu_ele", ".mut"}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST(CommandLine, RefusesWhatItCannotRun)
{
    TempDir tmp;
    const std::string source = (dataDir() / "source").string();
    // This folder is never created. It serves once as the output and once as the source.
    const std::string missing = (tmp.path() / "missing").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{}, 2, "usage:"},
        {{"mix_all", source, tmp.path().string()}, 2, "usage:"},
        {{"ele", source}, 2, "usage:"},
        {{"ele", source, missing}, 1, "is not a folder"},
        {{"mu_ele", missing, tmp.path().string()}, 1, "cannot open"},
    };
    // Status 2 goes with arguments that cannot be understood and comes with the usage text; status
    // 1 goes with a run that was understood but failed. The message is looked for in the error
    // stream, not in the log.
    for (const Case& c : cases) {
        std::ostringstream log, err;
        EXPECT_EQ(runDatagen(c.args, log, err), c.status) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    // A refused run writes nothing.
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

} // namespace
