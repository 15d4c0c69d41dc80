// Writes generation after generation of preferences into the store given on
// the command line, one flush each, until it is killed.
#include "PrefsGenerations.h"
#include "engine/core/Log.h"
#include "engine/store/SqlitePrefsStore.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_writer FILE\n");
        return 2;
    }
    namespace pg = prefs_generations;
    engine::SqlitePrefsStore store(argv[1]);
    if (!store.IsOpen())
        return 3;
    long long generation = std::stoll(store.GetString(pg::kGenerationKey, "0"));
    for (;;) {
        ++generation;
        for (int k = 0; k < pg::kKeyCount; ++k)
            store.Set(pg::Key(k), pg::Value(generation, k));
        if (generation % 2 == 0)
            store.Set(pg::kToggleKey, std::to_string(generation));
        else
            store.DeleteKey(pg::kToggleKey);
        store.Set(pg::kGenerationKey, std::to_string(generation));
        if (!store.Flush())
            return 4;
    }
}
