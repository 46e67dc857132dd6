#pragma once

// Reads a chart text into a Chart in one forward pass: a table of statement handlers over the
// tokenizer, each creating the model objects of its statement in text order. It validates only what
// parsing needs; every failure is a ChartReadException with the line and column of the offending
// token, and no input can make it loop. Read once per reader; the stream stays the caller's. Main
// thread or any one thread at a time.

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/chart/Chart.h"
#include "gameplay/chart/ChartTextReader.h"

namespace Lumivane::Gameplay::Chart {

class ParametersReader;

class ChartReader {
  public:
    explicit ChartReader(std::istream& stream);

    std::unique_ptr<Chart> Read();

  private:
    enum class Context { Chart, TrackBlock };
    using ChartHandler = void (ChartReader::*)(Chart&);
    using BlockHandler = void (ChartReader::*)(TrackBlock&);
    struct Entry {
        std::string_view keyword;
        Context context;
        ChartHandler chart_handler;
        BlockHandler block_handler;
    };

    void RegisterHandlers();
    void Register(std::string_view keyword, ChartHandler handler);
    void Register(std::string_view keyword, BlockHandler handler);
    const Entry* Find(std::string_view keyword, Context context) const;

    void ReadStatements(Chart& chart);
    void ReadBlock(TrackBlock& block);
    // A statement start that is no keyword: the input would not move on.
    [[noreturn]] void ThrowUnexpected() const;

    ChartGroup& CurrentGroup(Chart& chart);
    // A written time plus the offset; a chart time that arithmetic on it could overflow is refused.
    int ReadTime(ParametersReader& parameters);
    static void RequireUsableTime(long long time_ms);
    // Lanes keep only their low eight bits; the model also keeps the written value for messages.
    static int KeptLane(int written_lane);
    Notes::SourcePosition StatementSource() const;
    // A note across the block's track: time, x and width.
    template <class Note>
    std::unique_ptr<Note> ReadPlacedNote(TrackBlock& block);

    void ReadOffset(Chart& chart);
    void ReadGroup(Chart& chart);
    void ReadGroupEnd(Chart& chart);
    void ReadBpm(Chart& chart);
    void ReadBeat(Chart& chart);
    void ReadSpeed(Chart& chart);
    void ReadLaneTap(Chart& chart);
    void ReadTrack(Chart& chart);
    void ReadHook(Chart& chart);
    void ReadTrackTap(TrackBlock& block);
    void ReadCatch(TrackBlock& block);
    void ReadSlide(TrackBlock& block);

    std::istream& stream_;
    std::optional<ChartTextReader> text_;
    std::vector<Entry> handlers_;
    int current_group_ = 0;
    int hook_chain_ordinal_ = 0;
    int offset_ = 0;
    // The last keyword and where it began, for messages and for errors of the model.
    std::string keyword_;
    bool keyword_handled_ = false;
    ChartTextReader::TextPosition statement_;
};

}  // namespace Lumivane::Gameplay::Chart
