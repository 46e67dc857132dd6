#pragma once

// One setting: a row of the table "settings", keyed by the setting's member name. A plain value;
// any thread.

#include <string>

namespace Lumivane::Utilities::Database::DatabaseModel {

struct SettingsModel {
    std::string Key;
    std::string Value;

    friend bool operator==(const SettingsModel&, const SettingsModel&) = default;
};

}  // namespace Lumivane::Utilities::Database::DatabaseModel
