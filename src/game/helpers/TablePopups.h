#pragma once
// Opens the table's popups by template name ("{0}/SetPopup"). A popup whose
// screen is not built yet opens nothing, with a log line.
#include <string>

class TablePopups {
public:
    static void Open(const std::string& name);
};
