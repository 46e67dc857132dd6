#pragma once

// Checks a content root the way start-up reads it: brings the four packages up, loads the three
// metadata roots and the localisation table, and then checks what the menus and plays will ask
// for: every chart, audio, cover, thumbnail, portrait and marker location resolves through its
// package's manifest to an asset of the kind it is loaded as, every file a manifest names is
// there, every chart reads, and every text key of the tutorial has a row with a text in each
// language. It collects one summary line per package, table and metadata root, and one error per
// fault ("ASSET: message"). Runs inside a running application whose resources root is the content
// root. Main thread only.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/packages/AssetPackage.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "utilities/i18n/TextTable.h"

namespace Tools {

class ContentCheck {
  public:
    // Never fails: every fault, an unexpected one too, becomes an error line.
    Engine::Task<void> RunAsync(Engine::CancellationToken token);

    const std::vector<std::string>& Summary() const { return summary_; }
    const std::vector<std::string>& Errors() const { return errors_; }

  private:
    // One package of the game: which one, and the locations whose files are missing.
    struct Package {
        std::shared_ptr<Engine::AssetPackage> package;
        std::set<std::string> missing;
    };

    Engine::Task<bool> CheckPackagesAsync();
    Engine::Task<void> CheckLocalisationAsync(Engine::CancellationToken token);
    Engine::Task<void> CheckLevelsAsync(Engine::CancellationToken token);
    Engine::Task<void> CheckCharactersAsync(Engine::CancellationToken token);
    Engine::Task<void> CheckTutorialAsync(Engine::CancellationToken token);

    // The location names an entry of the package of that kind; an error naming the owner's field
    // otherwise. An empty location is an error only when required.
    bool Resolves(std::string_view package,
                  std::string_view location,
                  std::string_view kind,
                  std::string_view owner,
                  std::string_view field,
                  bool required);
    // The chart resolves and its text reads as a chart.
    Engine::Task<void> ReadChartAsync(std::string location, std::string owner, std::string field);
    void CheckTextKey(std::string_view key, std::string_view owner, std::string_view field);

    // Adds "asset: message", or the message alone when it names the asset already.
    void Error(std::string_view asset, std::string_view message);

    std::map<std::string, Package, std::less<>> packages_;
    Lumivane::Utilities::I18N::TextTable table_;
    bool has_table_ = false;
    std::vector<std::string> summary_;
    std::vector<std::string> errors_;
};

}  // namespace Tools
