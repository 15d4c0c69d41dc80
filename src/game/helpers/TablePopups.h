#pragma once
// Opens the table's popups by template name ("{0}/SetPopup", filled by the
// orientation). A popup whose template is not in the content opens nothing,
// with a log line.
#include <string>

class TablePopups {
public:
    // True when the popup opened.
    static bool Open(const std::string& name);
};
