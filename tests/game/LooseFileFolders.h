/*
 * Builds a separate folder tree for each test, points the game services at it and removes it
 * afterwards, with small helpers to write files, read back bytes as text and advance the engine
 * one frame.
 */
#pragma once
// The folders a loose-file test works in: a fresh persistent data folder and
// a packaged-files folder, installed in the services, and a headless engine
// that a test steps to run routines.
#include "GameTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "framework/Helpers/StreamAssetHelper.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

class LooseFileTest : public GameServicesTest {
protected:
    LooseFileTest()
    {
        // The process id keeps parallel test processes apart, and the counter keeps the fixtures
        // of one process apart.
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("game-loose-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "files");
        std::filesystem::create_directories(root / "shipped");
        services.persistentDataPath = root / "files";
        services.streamingAssetsPath = root / "shipped";
        Corvane::Helpers::StreamAssetHelper::SetFromText("");
    }
    ~LooseFileTest() override
    {
        Corvane::Helpers::StreamAssetHelper::SetFromText("");
        // With an error code, remove_all reports a failure without throwing; an exception leaving
        // a destructor would end the test program.
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    static void Write(const std::filesystem::path& file, const std::string& bytes)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string Text(const std::optional<std::vector<uint8_t>>& bytes)
    {
        // The marker keeps a file that was not read distinct from one that was read and is empty.
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
    }

    void Step(double seconds)
    {
        engine.Step(seconds);
        engine.EndFrame();
    }

    std::filesystem::path root;
    engine::Engine engine;
};
