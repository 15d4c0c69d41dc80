#include "framework/Helpers/PlatformHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/DeviceServices.h"

namespace Corvane::Helpers {
namespace {

struct Settings {
    std::string storeAddress = PlatformHelper::kDefaultStoreAddress;
    std::function<void()> quitHook;
};

Settings& Current()
{
    static Settings settings;
    return settings;
}

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

std::string EscapeQueryValue(std::string_view value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace

void PlatformHelper::SetStoreAddress(std::string address) { Current().storeAddress = std::move(address); }

const std::string& PlatformHelper::StoreAddress() { return Current().storeAddress; }

std::string PlatformHelper::StorePageUrl(std::string_view packageName)
{
    const std::string& address = StoreAddress();
    char joiner = address.find('?') == std::string::npos ? '?' : '&';
    return address + joiner + kStoreQueryKey + "=" + EscapeQueryValue(packageName);
}

void PlatformHelper::OnRateUs()
{
    engine::DeviceServices* device = engine::Current().device;
    if (!device)
        return;
    std::string url = StorePageUrl(device->PackageName());
    if (!device->OpenUrl(url))
        engine::LogWarning("could not open the store page ", url);
}

void PlatformHelper::OnApplicationQuit()
{
#ifdef __ANDROID__
    if (engine::DeviceServices* device = engine::Current().device) {
        device->MoveToBackground();
        return;
    }
#endif
    if (Current().quitHook)
        Current().quitHook();
    else
        engine::LogWarning("OnApplicationQuit: the app set no quit hook");
}

void PlatformHelper::SetQuitHook(std::function<void()> hook) { Current().quitHook = std::move(hook); }

} // namespace Corvane::Helpers
