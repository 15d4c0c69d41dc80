/*
 * Keeps the theme catalogue and the pictures chosen from it in shared state and dresses the table
 * with them. Initialize reads the catalogue from the device, then loads the card back, the table
 * background and the face set in turn; the Update methods store a new index and rerun one load on
 * its own holder object. A load replaces what is in use only once its replacement has been read,
 * so a failed read changes nothing. StartDownload fetches a new catalogue and then the files that
 * the device lacks, checking each before it is saved.
 */
#include "game/helpers/ThemeHelper.h"

#include "engine/assets/PictureSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/media/DecodeAhead.h"
#include "engine/media/ImageData.h"
#include "engine/media/JpegReduced.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "framework/CorvaneSprites/SpriteExtension.h"
#include "framework/CorvaneSprites/detail/Base64.h"
#include "framework/Files/FileHelper.h"
#include "framework/Helpers/EmptyScript.h"
#include "game/boards/Poker.h"
#include "game/configs/PokerThemeConfig.h"
#include "game/datas/GameData.h"
#include "game/helpers/LooseFiles.h"
#include "game/helpers/SolitaireHelper.h"
#include "game/scenes/GameControl.h"

#include <algorithm>

#include <nlohmann/json.hpp>

using Corvane::CorvaneSprites::SpriteExtension;
using Corvane::Files::FileHelper;

namespace {

constexpr const char* kCatalogue = "themeConfig.json";

std::string AsText(const std::vector<uint8_t>& bytes)
{
    std::string text(bytes.begin(), bytes.end());
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    return text;
}

// The entry at `index`, or `otherwise` when the index is outside the list or
// the entry is empty.
std::string Choice(const std::vector<std::string>& list, int index, const std::string& otherwise)
{
    if (index < 0 || index >= static_cast<int>(list.size()) || list[index].empty())
        return otherwise;
    return list[index];
}

// The file to read for one picture kind: the choice, the player's photo for
// an index outside the list, the list's first entry when that is not on the
// device. Empty when there is nothing to read.
enum class GonePhoto { Logged, Quiet };

std::string PictureToRead(const std::vector<std::string>& list, int index, const std::string& photo,
                          GonePhoto gone = GonePhoto::Logged)
{
    // The photo also stands in for an empty entry inside the list. The first entry, taken as the
    // last resort, is not checked itself, so the caller's read can still find nothing.
    std::string name = Choice(list, index, photo);
    if (!SolitaireHelper::IsAtLocal(name)) {
        // Quiet lets DecodePicturesAhead make the same choice without a warning and leaves the
        // logging to the load itself.
        if (name == photo && gone == GonePhoto::Logged)
            engine::LogWarning("[Theme] the chosen photo ", photo, " is gone; the first of the list is used");
        name = list.empty() ? std::string() : list.front();
    }
    return name;
}

// A downloaded file that turned out damaged is deleted, so it counts as
// absent and the next download fetches it again.
void DropDownloadedCopy(const std::string& name)
{
    // Without a downloaded copy there is nothing to delete; the shipped file is left alone.
    auto copy = LooseFiles::DownloadedCopy(name);
    if (!copy)
        return;
    try {
        FileHelper::DeleteFile(copy->string());
    } catch (const std::exception& error) {
        engine::LogWarning("[Theme] could not delete the damaged ", name, ": ", error.what());
    }
}

// A picture that covers `screen` decoded at the size it is drawn at: a JPEG
// straight from its reduced DCT, anything else decoded whole and scaled down,
// by halves so the cover never needs to enlarge it.
// 1 for a whole decode, else the halving that still covers the screen; the
// picture's declared size must be checked.
int CoverDenominator(std::span<const uint8_t> bytes, engine::Vec2 screen)
{
    auto size = engine::ImageData::DeclaredSize(bytes);
    if (!size || size->width <= 0 || size->height <= 0 || size->width * size->height > engine::ImageData::kMaxPixels ||
        screen.x <= 0 || screen.y <= 0)
        return 1;
    // cover is the scale at which the picture just fills the screen. A 4320x7680 picture on a
    // 1080x1920 screen has cover 0.25: 0.25 * 2 and 0.25 * 4 are within 1, 0.25 * 8 is not, so the
    // result is 4 and the reduced picture is exactly 1080x1920. The loop goes no further than 8.
    double cover = std::max(screen.x / size->width, screen.y / size->height);
    int denominator = 1;
    while (denominator < 8 && cover * denominator * 2 <= 1.0)
        denominator *= 2;
    return denominator;
}

std::optional<engine::ImageData> DecodeToCover(std::span<const uint8_t> bytes, engine::Vec2 screen)
{
    int denominator = CoverDenominator(bytes, screen);
    if (denominator == 1)
        return engine::ImageData::Decode(bytes);
    // A denominator above 1 means that a size was read from the header, so bytes is not empty
    // here. 0xFF is the first byte of a JPEG; when the reduced decode fails, the whole decode
    // below is tried.
    if (bytes[0] == 0xFF)
        if (auto reduced = engine::DecodeJpegReduced(bytes, denominator))
            return reduced;
    auto whole = engine::ImageData::Decode(bytes);
    if (!whole)
        return whole;
    // Rounded up, so a width of 4321 at denominator 4 becomes 1081 and no side falls below its
    // share.
    return whole->Scaled((whole->Width() + denominator - 1) / denominator,
                         (whole->Height() + denominator - 1) / denominator);
}

std::shared_ptr<engine::Texture> ToTexture(std::optional<engine::ImageData> image)
{
    if (!image || image->Empty())
        return nullptr;
    int w = image->Width(), h = image->Height();
    return std::make_shared<engine::Texture>(w, h, std::move(image->Pixels()));
}

// Reads `name` and decodes it; null (with a log line) when there are no bytes
// or they are not a picture. A picture that covers the screen (`cover`) is
// decoded at the size it is drawn at.
engine::Routine ReadPicture(std::string name, std::shared_ptr<engine::Sprite>& out, bool cover = false)
{
    if (name.empty())
        co_return;
    SolitaireHelper::DownloadConfig config;
    co_await SolitaireHelper::LoadingBundle(name, config);
    if (!config.download_bytes) {
        engine::LogWarning("[Theme] ", name, " could not be read; the previous picture stays");
    } else if (auto image = cover ? ToTexture(DecodeToCover(*config.download_bytes, engine::Engine::Get().ScreenSize()))
                                  : SpriteExtension::ToTextureWithEmpty(*config.download_bytes)) {
        // The source gets a decoder with the screen size captured now, so decoding these bytes
        // again yields the same reduced size as the texture made above, even if the screen has
        // changed since.
        if (cover)
            image->SetSource(engine::PictureSource::FromBytes(
                *config.download_bytes, [screen = engine::Engine::Get().ScreenSize()](std::span<const uint8_t> bytes) {
                    return DecodeToCover(bytes, screen);
                }));
        else
            image->SetSource(engine::PictureSource::FromBytes(*config.download_bytes));
        // out is set only here, so a caller that passes an empty pointer can tell a failed read by
        // its still being empty.
        out = SpriteExtension::ToSprite(image);
        out->name = name;
    } else {
        engine::LogWarning("[Theme] ", name, " is not a picture; the previous picture stays");
        DropDownloadedCopy(name);
    }
    config.Dispose();
}

// A full decode, used on fresh downloads, where a look at the header alone could let a broken body
// through.
bool IsPicture(const std::vector<uint8_t>& bytes) { return engine::ImageData::Decode(bytes).has_value(); }

bool IsFacePackage(const std::vector<uint8_t>& bytes) { return PokerThemeConfig(AsText(bytes)).HasSheet(); }

bool EndsWithin(const std::vector<uint8_t>& bytes, std::string_view mark, size_t tail)
{
    size_t from = bytes.size() > tail ? bytes.size() - tail : 0;
    return std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), mark.begin(), mark.end()) !=
           bytes.end();
}

// Whether a saved picture is whole, without decoding it: a header of a size
// that can be decoded, and the format's end mark near the end. Downloads were
// decoded before they were saved, so this only has to catch a cut file.
bool LooksWhole(const std::vector<uint8_t>& bytes)
{
    auto size = engine::ImageData::DeclaredSize(bytes);
    if (!size || size->width <= 0 || size->height <= 0 || size->width * size->height > engine::ImageData::kMaxPixels)
        return false;
    const bool png = bytes[0] == 0x89;
    return png ? EndsWithin(bytes, "IEND", 64) : EndsWithin(bytes, "\xFF\xD9", 64);
}

// Present on the device, and for a downloaded copy also whole; a part left by
// a full disk or a killed write counts as absent.
bool SoundOnDevice(const std::string& entry, bool (*whole)(const std::vector<uint8_t>&))
{
    if (entry.empty() || !SolitaireHelper::IsAtLocal(entry))
        return false;
    // A file with no downloaded copy is the shipped one and is accepted without being read.
    auto copy = LooseFiles::DownloadedCopy(entry);
    if (!copy)
        return true;
    std::optional<std::vector<uint8_t>> bytes;
    // A read that throws leaves bytes unset, so it ends as damaged, the same as a failed check.
    try {
        bytes = FileHelper::ReadBytes(copy->string());
    } catch (const std::exception&) {
    }
    if (bytes && whole(*bytes))
        return true;
    engine::LogWarning("[Theme] ", entry, " on the device is damaged; it is fetched again");
    return false;
}

void Save(const std::string& folder, const std::string& entry, const std::vector<uint8_t>& bytes)
{
    if (!FileHelper::SaveBytes(folder, entry, bytes))
        engine::LogWarning("[Theme] ", entry, " could not be saved; it is fetched again at the next start");
}

// The reduced copy of a downloaded table background, encoded as the name's
// extension says: PNG for exactly ".png", JPEG for anything else.
std::vector<uint8_t> ReducedCopy(const std::vector<uint8_t>& bytes, std::string_view name)
{
    auto image = SpriteExtension::ToTextureWithEmpty(bytes);
    auto small = image ? SpriteExtension::GetThumbnails(image, 3) : nullptr;
    if (!small)
        return {};
    engine::ImageData data(small->Width(), small->Height(), small->Pixels());
    const bool png = name.size() >= 4 && name.substr(name.size() - 4) == ".png";
    return png ? data.EncodePng() : data.EncodeJpeg(90);
}

std::string PersistentFolder() { return engine::Current().persistentDataPath.string(); }

// Only cards showing the changed side are redrawn. Without an open table nothing happens, and the
// new picture just waits in the shared state.
void RedrawTableCards(bool faceUp)
{
    GameControl* table = GameControl::Get();
    if (!table)
        return;
    for (Poker* poker : table->poker_List) {
        if (!poker || poker->isFace != faceUp)
            continue;
        if (faceUp)
            poker->SetFace_Texture();
        else
            poker->SetBlack_Texture();
    }
}

} // namespace

// ---- Catalogue ----------------------------------------------------------------

void ThemeHelper::UpdateThemeConfig(const std::optional<std::vector<uint8_t>>& bytes)
{
    if (!bytes)
        return;
    // The new catalogue is built and updated in a local and moved in last, so a damaged one never
    // replaces the one in use.
    auto config = ThemeConfig::FromJson(AsText(*bytes));
    if (!config) {
        engine::LogWarning("[Theme] the theme catalogue is damaged; ",
                           theme_config ? "the one in use stays" : "no theme is loaded");
        return;
    }
    config->UpdateThemes();
    theme_config = std::move(config);
}

void ThemeHelper::SaveThemeConfig(const std::optional<std::vector<uint8_t>>& bytes)
{
    if (bytes)
        Save(PersistentFolder(), kCatalogue, *bytes);
}

std::vector<std::string> ThemeHelper::GetPlayBackgrounds()
{
    return theme_config ? theme_config->desktops : std::vector<std::string>{};
}

std::vector<std::string> ThemeHelper::GetPokerBackgrounds()
{
    return theme_config ? theme_config->cards : std::vector<std::string>{};
}

std::vector<std::string> ThemeHelper::GetPokerFronts()
{
    return theme_config ? theme_config->fronts : std::vector<std::string>{};
}

std::string ThemeHelper::GetThumbnail(std::string_view file_name)
{
    // Only a name with exactly one dot changes: "table.jpg" becomes "table_small.jpg". With no dot
    // or several, the name comes back as it is, and the full picture and its reduced copy then
    // share one file, where StartDownload writes the full one last.
    const size_t dot = file_name.find('.');
    if (dot == std::string_view::npos || file_name.find('.', dot + 1) != std::string_view::npos)
        return std::string(file_name);
    return std::string(file_name.substr(0, dot)) + "_small." + std::string(file_name.substr(dot + 1));
}

// ---- Start-up and the three loads ----------------------------------------------

void ThemeHelper::CreateHolders()
{
    if (!engine::Engine::Exists())
        return;
    // An existing holder is kept, so both Initialize and RunOn can call this. Each kind of load
    // has its own object because RunOn stops all routines on the holder it uses.
    auto make = [](engine::Ref<engine::GameObject>& holder, const char* name) {
        if (holder)
            return;
        engine::GameObject* object = engine::Engine::Get().CreateObject(name);
        object->AddComponent<Corvane::Helpers::EmptyScript>();
        holder = object;
    };
    make(empty_script_with_play_background, "Play Background");
    make(empty_script_with_poker_background, "Poker Background");
    make(empty_script_with_poker_front, "Poker Front");
}

// Makes the same choices as the later loads, from the same catalogue file and the same stored
// indexes, so that decoding can begin before them. It leaves theme_config and the shared sprites
// alone and gives up silently without a readable catalogue.
void ThemeHelper::DecodePicturesAhead(engine::Vec2 screen)
{
    auto catalogue = LooseFiles::Read(kCatalogue);
    auto config = catalogue ? ThemeConfig::FromJson(AsText(*catalogue)) : std::nullopt;
    if (!config)
        return;
    config->UpdateThemes();
    const GameData& data = GameData::Get();
    std::string back =
        PictureToRead(config->cards, data.card_background_index, GetPokerBackgroundCameraPath(), GonePhoto::Quiet);
    if (auto bytes = back.empty() ? std::nullopt : LooseFiles::Read(back))
        engine::DecodeAhead::Start(back, *bytes);
    std::string background =
        PictureToRead(config->desktops, data.desktop_background_index, GetPlayBackgroundCameraPath(), GonePhoto::Quiet);
    if (auto bytes = background.empty() ? std::nullopt : LooseFiles::Read(background); bytes && !bytes->empty()) {
        int denominator = CoverDenominator(*bytes, screen);
        // The reduction is passed on only for a JPEG, the one format DecodeToCover can decode
        // reduced; others are given 1, a whole decode.
        engine::DecodeAhead::Start(background, *bytes, (*bytes)[0] == 0xFF ? denominator : 1);
    }
    // The face set's sheet, as its package embeds it.
    const std::vector<std::string>& fronts = config->fronts;
    std::string front = Choice(fronts, data.card_front_index, fronts.empty() ? "" : fronts.front());
    // front is non-empty only when fronts has entries, since both the choice and its fallback come
    // from that list, so front() is valid here.
    if (!front.empty() && !SolitaireHelper::IsAtLocal(front))
        front = fronts.front();
    auto package = front.empty() ? std::nullopt : LooseFiles::Read(front);
    // Parsing without exceptions gives a discarded value on bad JSON, which is not an object, so
    // the loop below starts nothing.
    auto json = package ? nlohmann::json::parse(AsText(*package), nullptr, false) : nlohmann::json();
    for (const char* member : {"collection.png", "thumbnail.png"})
        if (json.is_object() && json.contains(member) && json[member].is_string())
            if (auto sheet = Corvane::CorvaneSprites::detail::Base64Decode(json[member].get_ref<const std::string&>()))
                engine::DecodeAhead::Start(front + "/" + member, *sheet);
}

// The catalogue must be in place before the loads, which look their names up in it. A call that
// finds no file still goes on when an earlier catalogue is loaded.
engine::Routine ThemeHelper::Initialize()
{
    CreateHolders();
    SolitaireHelper::DownloadConfig config;
    co_await SolitaireHelper::LoadingBundle(kCatalogue, config);
    UpdateThemeConfig(config.download_bytes);
    config.Dispose();
    if (!theme_config) {
        engine::LogWarning("[Theme] no theme catalogue on the device; no theme is loaded");
        co_return;
    }
    co_await LoadPokerBackground();
    co_await LoadPlayBackground();
    co_await LoadPokerFront();
}

engine::Routine ThemeHelper::LoadPlayBackground()
{
    const std::string name =
        PictureToRead(GetPlayBackgrounds(), GameData::Get().desktop_background_index, GetPlayBackgroundCameraPath());
    std::shared_ptr<engine::Sprite> picture;
    co_await ReadPicture(name, picture, /*cover=*/true);
    if (picture)
        playBackgroundSprite = std::move(picture); // the old one goes as its replacement exists
    // The table is looked up only after the wait, since the scene may have changed while the
    // picture was being read. With no table the sprite is just kept.
    GameControl* table = GameControl::Get();
    if (table && table->Background_Image && playBackgroundSprite)
        table->Background_Image->SetSprite(playBackgroundSprite);
}

engine::Routine ThemeHelper::LoadPokerBackground()
{
    const std::string name =
        PictureToRead(GetPokerBackgrounds(), GameData::Get().card_background_index, GetPokerBackgroundCameraPath());
    std::shared_ptr<engine::Sprite> picture;
    co_await ReadPicture(name, picture);
    if (picture)
        cardBackgroundSprite = std::move(picture);
    // Runs even when the read failed; the cards are then drawn with the back in use.
    RedrawTableCards(/*faceUp=*/false);
}

engine::Routine ThemeHelper::LoadPokerFront()
{
    const std::vector<std::string> fronts = GetPokerFronts();
    std::string name = Choice(fronts, GameData::Get().card_front_index, fronts.empty() ? "" : fronts.front());
    if (!name.empty() && !SolitaireHelper::IsAtLocal(name))
        name = fronts.front();
    if (!name.empty()) {
        SolitaireHelper::DownloadConfig config;
        co_await SolitaireHelper::LoadingBundle(name, config);
        if (!config.download_bytes) {
            engine::LogWarning("[Theme] ", name, " could not be read; the face set in use stays");
        } else {
            auto set = std::make_shared<PokerThemeConfig>(AsText(*config.download_bytes));
            // A package without its sheet has nothing to draw; its damage was
            // logged as it was read, and the set in use is kept.
            if (set->HasSheet())
                PokerThemeConfig::Initialize(std::move(set));
            else
                DropDownloadedCopy(name);
        }
        config.Dispose();
    }
    RedrawTableCards(/*faceUp=*/true);
}

void ThemeHelper::RunOn(engine::Ref<engine::GameObject>& holder, const char* name, engine::Routine routine)
{
    CreateHolders();
    auto* object = holder.Get();
    auto* script = object ? object->GetComponent<Corvane::Helpers::EmptyScript>() : nullptr;
    if (!script) {
        engine::LogWarning("[Theme] no holder for the ", name, " load");
        return;
    }
    // Stops an older load of the same kind, which could otherwise finish after the new one and put
    // the earlier choice back.
    script->StopAllRoutines();
    script->StartRoutine(std::move(routine));
}

void ThemeHelper::UpdatePlayBackground(int index)
{
    // The index is stored before the load is created, because the load takes the choice from
    // GameData and not from an argument. Save is not called here, so this alone changes only the
    // index in memory.
    GameData::Get().desktop_background_index = index;
    RunOn(empty_script_with_play_background, "table background", LoadPlayBackground());
}

void ThemeHelper::UpdatePokerBackground(int index)
{
    GameData::Get().card_background_index = index;
    RunOn(empty_script_with_poker_background, "card back", LoadPokerBackground());
}

void ThemeHelper::UpdatePokerFront(int index)
{
    GameData::Get().card_front_index = index;
    RunOn(empty_script_with_poker_front, "card face", LoadPokerFront());
}

void ThemeHelper::DestroyBackground() { playBackgroundSprite.reset(); }

void ThemeHelper::Reset()
{
    theme_config.reset();
    playBackgroundSprite.reset();
    cardBackgroundSprite.reset();
    // The objects are destroyed while the references still point at them; clearing those first
    // would leave the objects behind with no way to reach them from here. The references are
    // cleared below even when the engine is already gone.
    if (engine::Engine::Exists())
        for (auto* holder :
             {&empty_script_with_play_background, &empty_script_with_poker_background, &empty_script_with_poker_front})
            if (auto* object = holder->Get())
                engine::Engine::Get().DestroyImmediate(object);
    empty_script_with_play_background = nullptr;
    empty_script_with_poker_background = nullptr;
    empty_script_with_poker_front = nullptr;
}

// ---- Background download -------------------------------------------------------

engine::Routine ThemeHelper::DownloadChecked(std::string file_name, std::vector<uint8_t>& out,
                                             bool (*good)(const std::vector<uint8_t>&))
{
    std::string reason;
    // Fetches until the check accepts the bytes, with no limit on the tries. The waits after
    // damaged files grow as 13, 15, 21, 39, 93 and 255 seconds and then stay at 300, and the next
    // request carries the reason. out stays empty when the download was refused.
    for (int retry = 0;; ++retry) {
        SolitaireHelper::DownloadConfig config;
        co_await SolitaireHelper::DownloadFromAzure(file_name, config, reason, 0, retry);
        if (!config.download_bytes)
            co_return; // refused before any request
        if (good(*config.download_bytes)) {
            out = std::move(*config.download_bytes);
            co_return;
        }
        config.Dispose();
        engine::LogWarning("[Theme] the download of ", file_name, " is damaged; it is not saved and is fetched again");
        reason = "damaged file";
        co_await engine::WaitForSecondsRealtime(SolitaireHelper::GetWaitForSeconds(retry));
    }
}

// Works through one file at a time: the catalogue first, then card backs and face sets, then table
// backgrounds. A theme file is saved only after its check has passed, and one that
// DownloadFromAzure refuses is passed over.
engine::Routine ThemeHelper::StartDownload()
{
    SolitaireHelper::DownloadConfig config;
    co_await SolitaireHelper::DownloadFromAzure(kCatalogue, config, "", 0, 0);
    if (!config.download_bytes)
        co_return;
    // A damaged catalogue is not stored: it would hide the good one at the next start.
    const bool readable = ThemeConfig::FromJson(AsText(*config.download_bytes)).has_value();
    // Called for a damaged catalogue too: it then logs the damage and keeps the one in use, whose
    // files are still fetched below.
    UpdateThemeConfig(config.download_bytes);
    if (readable)
        SaveThemeConfig(config.download_bytes);
    config.Dispose();
    if (!theme_config)
        co_return;
    // A copy, because the loops wait many times and theme_config may be replaced or reset
    // meanwhile, which would leave them walking freed lists.
    const ThemeConfig catalogue = *theme_config;
    const std::string folder = PersistentFolder();

    for (const auto* list : {&catalogue.cards, &catalogue.fronts}) {
        // Face sets are JSON packages and card backs are pictures, so the list decides which
        // checks apply.
        const bool fronts = list == &catalogue.fronts;
        for (const std::string& entry : *list) {
            if (entry.empty() || SoundOnDevice(entry, fronts ? IsFacePackage : LooksWhole))
                continue;
            std::vector<uint8_t> bytes;
            co_await DownloadChecked(entry, bytes, fronts ? IsFacePackage : IsPicture);
            if (bytes.empty())
                continue;
            Save(folder, entry, bytes);
            // The frame break keeps several file writes from landing in one frame.
            co_await engine::NextFrame();
        }
    }
    for (const std::string& entry : catalogue.desktops) {
        // A downloaded background also needs its reduced copy to pass the check; if that copy is
        // lost, the full picture is fetched again to make a new one. A shipped background has no
        // downloaded copy, so its thumbnail is not asked for.
        if (entry.empty() || (SoundOnDevice(entry, LooksWhole) &&
                              (!LooseFiles::DownloadedCopy(entry) || SoundOnDevice(GetThumbnail(entry), LooksWhole))))
            continue;
        std::vector<uint8_t> bytes;
        co_await DownloadChecked(entry, bytes, IsPicture);
        if (bytes.empty())
            continue;
        // The picker shows the reduced copy, so it is on the device before the full picture.
        Save(folder, GetThumbnail(entry), ReducedCopy(bytes, entry));
        co_await engine::NextFrame();
        Save(folder, entry, bytes);
        co_await engine::NextFrame();
    }
}
