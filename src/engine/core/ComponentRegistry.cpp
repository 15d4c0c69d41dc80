/*
 * Maps type names to factories in one table shared by the whole process, so a component can be
 * made from a name alone.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"

#include <map>

namespace engine {
namespace {

// Built on first use, so registration works even during static initialisation. The transparent
// comparator lets lookups take a string_view without building a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table()
{
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    return table;
}

} // namespace

bool ComponentRegistry::Register(std::string name, Factory factory)
{
    // A second registration under the same name replaces the first.
    Table()[std::move(name)] = std::move(factory);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Make(std::string_view name)
{
    auto it = Table().find(name);
    if (it == Table().end())
        return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

// Names come out sorted, following the map's order.
std::vector<std::string> ComponentRegistry::Names()
{
    std::vector<std::string> names;
    for (auto& [name, factory] : Table())
        names.push_back(name);
    return names;
}

} // namespace engine
