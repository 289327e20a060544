// A temporary folder that is the process's working folder for the life of one test, where the
// picture tests write their files; the previous working folder comes back afterwards.
#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

class WorkingFolder {
public:
    WorkingFolder() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir_.path().toStdString());
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // Writes `bytes` to `name`, relative to this folder, making the folders the name holds.
    void Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = std::filesystem::path(dir_.path().toStdString()) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path previous_;
    QTemporaryDir dir_;
};
