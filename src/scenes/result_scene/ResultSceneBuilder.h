#pragma once

// The scene data of "Result Scene": a card with the song, the score and its counts, the judgement
// plot, the rank image, the hidden portrait and a footer with Back and Retry, all handed to the
// ResultSceneManager. Object names for scripts: "Back", "Retry". Main thread only.

namespace Lumivane::Scenes::GameFlow {

class ResultSceneBuilder {
  public:
    static void Register();
};

}  // namespace Lumivane::Scenes::GameFlow
