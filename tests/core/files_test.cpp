#include "core/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>

#include <csignal>
#endif

namespace {

namespace fs = std::filesystem;

// A fresh folder per test under the system's temporary folder, removed afterwards.
class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Unique per run: several checkouts may run this suite at the same time.
        const std::string unique = std::to_string(std::random_device{}());
        folder_ = fs::temp_directory_path() / ("orifexa-core-" + std::string(info->name()) + "-" + unique);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }
    // Every entry of the test folder, so a test can see that no temporary file is left.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        return names;
    }
    fs::path folder_;
};

TEST_F(FilesTest, CreatesFoldersWithTheirParents) {
    const fs::path nested = folder_ / "a" / "b" / "c";
    core::create_folders(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    core::create_folders(nested);  // an existing folder is fine
    EXPECT_TRUE(fs::is_directory(nested));
}

TEST_F(FilesTest, CreatingAFolderWhereAFileStandsFails) {
    core::write_file_atomic(folder_ / "file", "x");
    EXPECT_THROW(core::create_folders(folder_ / "file" / "sub"), fs::filesystem_error);
}

TEST_F(FilesTest, WritesAndReplacesBytesUnchanged) {
    const fs::path path = folder_ / "data.bin";
    const std::string first("a\r\nb\0c\xFF", 7);
    core::write_file_atomic(path, first);
    EXPECT_EQ(core::read_file(path), first);
    core::write_file_atomic(path, "second");
    EXPECT_EQ(core::read_file(path), "second");
    core::write_file_atomic(path, "");
    EXPECT_EQ(core::read_file(path), "");
    EXPECT_EQ(entries(), std::vector<std::string>{"data.bin"});
}

TEST_F(FilesTest, WritesLargeFiles) {
    const fs::path path = folder_ / "large.txt";
    const std::string bytes(3'000'000, 'x');
    core::write_file_atomic(path, bytes);
    EXPECT_EQ(core::read_file(path), bytes);
}

TEST_F(FilesTest, TextFilesUseThePlatformLineEnd) {
    const fs::path path = folder_ / "report.txt";
    core::write_text_file(path, "one\ntwo \xE2\x80\x94 three\n");
#ifdef _WIN32
    EXPECT_EQ(core::read_file(path), "one\r\ntwo \xE2\x80\x94 three\r\n");
#else
    EXPECT_EQ(core::read_file(path), "one\ntwo \xE2\x80\x94 three\n");
#endif
}

TEST_F(FilesTest, FailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
    // A folder standing at the target cannot be replaced by a file: the rename fails.
    const fs::path target = folder_ / "project.json";
    fs::create_directories(target / "inside");
    EXPECT_THROW(core::write_file_atomic(target, "new"), fs::filesystem_error);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(entries(), std::vector<std::string>{"project.json"});
}

TEST_F(FilesTest, UnwritableFolderFailsWithoutTouchingTheOldFile) {
    const fs::path path = folder_ / "project.json";
    core::write_file_atomic(path, "old");
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    try {
        core::write_file_atomic(path, "new");
        // Privileged users write anywhere; then this case cannot be provoked.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::permission_denied);
    }
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(core::read_file(path), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"project.json"});
}

#ifdef __linux__
// A file-size limit makes the write itself fail part-way, as a full disk would.
TEST_F(FilesTest, FailedWriteRemovesItsTemporaryAndKeepsTheOldFile) {
    const fs::path path = folder_ / "report.csv";
    core::write_file_atomic(path, "old");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    try {
        core::write_file_atomic(path, std::string(1'000'000, 'y'));
    } catch (const fs::filesystem_error& error) {
        failed = true;
        EXPECT_EQ(error.code(), std::errc::file_too_large);
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(core::read_file(path), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"report.csv"});
}
#endif

#ifndef _WIN32
TEST_F(FilesTest, ReplacingKeepsThePermissionBits) {
    const fs::path path = folder_ / "private.json";
    core::write_file_atomic(path, "old");
    for (const fs::perms bits : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read}) {
        fs::permissions(path, bits);
        core::write_file_atomic(path, "new");
        EXPECT_EQ(fs::status(path).permissions(), bits);
        EXPECT_EQ(core::read_file(path), "new");
    }
}

TEST_F(FilesTest, WritesThroughSymbolicLinksToTheirTarget) {
    fs::create_directories(folder_ / "real");
    const fs::path target = folder_ / "real" / "well.json";
    core::write_file_atomic(target, "old");
    fs::create_symlink("real/well.json", folder_ / "relative.json");
    fs::create_symlink(folder_ / "relative.json", folder_ / "chain.json");
    fs::create_symlink(folder_ / "real" / "new.json", folder_ / "dangling.json");
    const std::pair<const char*, fs::path> cases[] = {
        {"relative.json", target}, {"chain.json", target}, {"dangling.json", folder_ / "real" / "new.json"}};
    for (const auto& [link, written] : cases) {
        core::write_file_atomic(folder_ / link, link);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_ / link))) << link;
        EXPECT_EQ(core::read_file(written), link);
    }
    EXPECT_EQ(entries().size(), 4u) << "no temporary file is left";
}

TEST_F(FilesTest, ReadOnlyFileIsRefusedWithTheSystemMessageAndKept) {
    const fs::path path = folder_ / "locked.json";
    core::write_file_atomic(path, "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink(path, folder_ / "link.json");
    for (const char* name : {"locked.json", "link.json"}) {
        try {
            core::write_file_atomic(folder_ / name, "new");
            ADD_FAILURE() << "a read-only file was replaced through " << name;
        } catch (const fs::filesystem_error& error) {
            EXPECT_EQ(error.code(), std::errc::permission_denied);
            EXPECT_NE(std::string(error.what()).find("Permission denied"), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(core::read_file(path), "old");
    EXPECT_EQ(entries().size(), 2u) << "no temporary file is left";
}
#endif

TEST_F(FilesTest, MissingFolderFailsWithTheSystemMessage) {
    const fs::path path = folder_ / "missing" / "file.txt";
    try {
        core::write_file_atomic(path, "x");
        FAIL() << "expected a failure";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(FilesTest, ReadingAMissingFileFails) {
    EXPECT_THROW(static_cast<void>(core::read_file(folder_ / "absent.json")), fs::filesystem_error);
    EXPECT_THROW(static_cast<void>(core::read_file(folder_)), fs::filesystem_error);
}

}  // namespace
