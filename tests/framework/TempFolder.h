/*
 * Construction makes an empty directory named after the process and a running number, and
 * destruction deletes it, so files put there live as long as the object.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it.
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter{0};
        path_ = (std::filesystem::temp_directory_path() /
                 ("framework-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                    .string();
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        // Passing an error_code keeps a failed removal from throwing out of the destructor, which
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
