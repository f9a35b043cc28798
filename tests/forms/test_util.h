/*
 * Gives a test its own temporary folder and a change of working folder, both undone when their
 * scope ends. The working folder belongs to the whole process, so it affects relative paths
 * everywhere in it. Declare a WorkingFolder after the TempFolder it points to: destruction runs in
 * reverse, and the process then leaves the folder before it is deleted.
 */
#pragma once
// Temporary folders and files for the forms tests.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace forms_test {

class TempFolder {
public:
    TempFolder()
    {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("forms_test_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        // A test may have taken rights away, which would make the removal fail. The error_code
        // forms keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    void file(const std::string& relative, const std::string& content = "x") const
    {
        const auto p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    void folder(const std::string& relative) const { std::filesystem::create_directories(path_ / relative); }

private:
    std::filesystem::path path_;
};

// Makes a folder the working folder for a scope.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& p) : saved_(std::filesystem::current_path())
    {
        std::filesystem::current_path(p);
    }
    ~WorkingFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(saved_, ec);
    }

private:
    std::filesystem::path saved_;
};

} // namespace forms_test
