// Synthesises the game's sound clips as 16-bit mono WAV files.
//
//   make_sounds OUT_DIR NAME...     writes OUT_DIR/NAME.wav for each name
//   make_sounds --list              prints every name it knows
//
// The output is the same on every run: noise comes from fixed seeds.
#include "SoundRecipes.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const std::string& name : sounds::SoundNames())
            std::printf("%s\n", name.c_str());
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_sounds OUT_DIR NAME...\n       make_sounds --list\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (int i = 2; i < argc; ++i) {
        auto sound = sounds::MakeSound(argv[i]);
        if (!sound) {
            std::fprintf(stderr, "make_sounds: no recipe for \"%s\"\n", argv[i]);
            return 1;
        }
        std::filesystem::path file = dir / (std::string(argv[i]) + ".wav");
        if (!sound->WriteWav(file.string())) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
