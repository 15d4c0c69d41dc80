/*
 * Moves record texts in and out of the preference store and keeps unreadable ones apart. Each
 * operation looks the store up again through one accessor, so without a store reads give nullopt
 * and writes do nothing. The GetData template calls the set-aside step when parsing throws, and
 * flushing is a separate call.
 */
#include "framework/Helpers/CorvaneHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/store/PrefsStore.h"

#include <algorithm>

namespace Corvane::Helpers {
namespace {

engine::PrefsStore* Prefs()
{
    engine::PrefsStore* prefs = engine::Current().prefs;
    // One flag for the whole run, so a missing store is logged only once.
    static bool warned = false;
    if (!prefs && !warned) {
        warned = true;
        engine::LogWarning("[CorvaneHelper] no preference store installed; records are not kept");
    }
    return prefs;
}

} // namespace

std::optional<std::string> CorvaneHelper::ReadText(std::string_view key)
{
    engine::PrefsStore* prefs = Prefs();
    if (!prefs)
        return std::nullopt;
    auto text = prefs->Get(key);
    if (!text || text->empty())
        return std::nullopt;
    return text;
}

void CorvaneHelper::WriteText(std::string_view key, std::string text)
{
    if (engine::PrefsStore* prefs = Prefs())
        prefs->Set(key, std::move(text));
}

void CorvaneHelper::SaveData()
{
    engine::PrefsStore* prefs = Prefs();
    if (prefs && !prefs->Flush())
        engine::LogWarning("[CorvaneHelper] the preference store could not be written");
}

void CorvaneHelper::SetAside(std::string_view key, const std::string& text, const char* reason)
{
    std::string why = reason;
    std::replace(why.begin(), why.end(), '\n', ' ');
    std::string backup = std::string(key) + kCorruptSuffix;
    engine::LogWarning("[CorvaneHelper] the record under ", key, " cannot be read (", why, "); kept under ", backup,
                       ", starting fresh");
    // Moved, not copied: the next read starts fresh without logging again.
    if (engine::PrefsStore* prefs = Prefs()) {
        // Stored before the key is deleted, so the text is never without a key. A later bad record
        // under the same key replaces this backup.
        prefs->Set(backup, text);
        prefs->DeleteKey(key);
    }
}

} // namespace Corvane::Helpers
