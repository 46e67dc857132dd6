/*
 * Parses chart text by reading one keyword at a time and calling the handler that the table holds
 * for it in the current context. ReadStatements dispatches the chart's own statements, and
 * ReadTrack enters ReadBlock for those inside a track's braces. Handlers share the current group,
 * the offset and the statement's position, so the order of statements matters: OFFSET makes the
 * first group and shifts the times read after it, and GROUP needs a BPM in that first group. Read
 * turns engine failures from any of them into one positioned exception.
 */
#include "gameplay/chart/ChartReader.h"

#include <array>
#include <cstdio>
#include <exception>

#include "engine/base/Exceptions.h"
#include "gameplay/chart/CharClasses.h"
#include "gameplay/chart/ChartReadException.h"
#include "gameplay/chart/ChartTime.h"
#include "gameplay/chart/ChartValueReaders.h"
#include "gameplay/chart/ParametersReader.h"
#include "gameplay/notes/HookJudge.h"

namespace Lumivane::Gameplay::Chart {
namespace {

// Quotes visible ASCII and writes the rest as a code point, so a blank or control character still
// shows in a message: a space becomes U+0020.
std::string Describe(char32_t c) {
    if (c >= 0x21 && c < 0x7F) {
        return std::string("'") + static_cast<char>(c) + "'";
    }
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

}  // namespace

// Fills only the table; decoding waits for Read, where a failure on the first character can be
// caught and given a position.
ChartReader::ChartReader(std::istream& stream) : stream_(stream) {
    RegisterHandlers();
}

// The handler's parameter type picks the Register overload and with it the context. TAP can thus
// stand twice: a lane tap at chart level, a track tap inside a track's braces.
void ChartReader::RegisterHandlers() {
    Register("OFFSET", &ChartReader::ReadOffset);
    Register("GROUP", &ChartReader::ReadGroup);
    Register("GROUPEND", &ChartReader::ReadGroupEnd);
    Register("BPM", &ChartReader::ReadBpm);
    Register("BEAT", &ChartReader::ReadBeat);
    Register("SV", &ChartReader::ReadSpeed);
    Register("TAP", &ChartReader::ReadLaneTap);
    Register("TAP", &ChartReader::ReadTrackTap);
    Register("CATCH", &ChartReader::ReadCatch);
    Register("SLIDE", &ChartReader::ReadSlide);
    Register("TRACK", &ChartReader::ReadTrack);
    Register("HOOK", &ChartReader::ReadHook);
}

// Only the pointer that fits the context is set, so a caller must invoke the one for the context
// it passed to Find.
void ChartReader::Register(std::string_view keyword, ChartHandler handler) {
    handlers_.push_back({keyword, Context::Chart, handler, nullptr});
}

void ChartReader::Register(std::string_view keyword, BlockHandler handler) {
    handlers_.push_back({keyword, Context::TrackBlock, nullptr, handler});
}

// Matches the exact spelling within one context. SLIDE at chart level gives null although it is
// known inside a track.
const ChartReader::Entry* ChartReader::Find(std::string_view keyword, Context context) const {
    for (const Entry& entry : handlers_) {
        if (entry.context == context && entry.keyword == keyword) {
            return &entry;
        }
    }
    return nullptr;
}

std::unique_ptr<Chart> ChartReader::Read() {
    auto chart = std::make_unique<Chart>();
    try {
        // Created here because it decodes the first character at once, which can fail.
        text_.emplace(stream_);
        ReadStatements(*chart);
    } catch (const ChartReadException&) {
        // Already has its position; the handler below would wrap it a second time.
        throw;
    } catch (const Engine::Exception& error) {
        // If creating the text reader failed, text_ is empty and a default position stands in.
        // Otherwise the error points at the last marked token, which is why handlers move the mark
        // before some throws.
        const ChartTextReader::TextPosition at = text_ ? text_->Token() : ChartTextReader::TextPosition{};
        std::throw_with_nested(ChartReadException(at.line, at.column, error.Message()));
    }
    return chart;
}

void ChartReader::ReadStatements(Chart& chart) {
    while (text_->SkipBlanks()) {
        // Kept apart from the token mark so that a later check can point the error back to the
        // statement's start.
        statement_ = text_->Position();
        text_->MarkToken();
        const std::optional<std::string_view> keyword = text_->ReadKeyword();
        // A missing keyword ends the loop, while an empty one means that the current character
        // starts no keyword.
        if (!keyword) {
            break;
        }
        if (keyword->empty()) {
            // A stray ';' is skipped; any other character would never be consumed.
            if (!text_->TryAccept(U';')) {
                ThrowUnexpected();
            }
            continue;
        }
        // Outlives this round on purpose: if the next character starts no statement,
        // ThrowUnexpected names this keyword. For FOO(1), FOO finds no entry and is passed over,
        // then the '(' raises "Unexpected character '('; 'FOO' is not a statement here."
        keyword_.assign(*keyword);
        const Entry* entry = Find(keyword_, Context::Chart);
        keyword_handled_ = entry != nullptr;
        if (entry != nullptr) {
            (this->*entry->chart_handler)(chart);
        }
        // The separator is optional, so a missing ';' between two statements is accepted.
        text_->TryAccept(U';');
    }
}

// Needs a current character, since it dereferences Current() unchecked; both callers have just had
// SkipBlanks succeed and seen an empty keyword.
void ChartReader::ThrowUnexpected() const {
    const char32_t c = *text_->Current();
    std::string message = "Unexpected character " + Describe(c);
    if (!keyword_.empty()) {
        const std::string keyword = ChartReadException::Excerpt(keyword_);
        message +=
            keyword_handled_ ? " after " + keyword + "." : "; '" + keyword + "' is not a statement here.";
    } else {
        message += " at the start of a statement.";
    }
    throw Engine::FormatException(message);
}

// Handlers call this after reading parameter values, so a bad value is reported before a missing
// group. The reference stays valid when more groups are added, because the list holds pointers.
ChartGroup& ChartReader::CurrentGroup(Chart& chart) {
    if (current_group_ < 0 || current_group_ >= static_cast<int>(chart.groups.size())) {
        // Moves the error from the last parameter back to the statement that lacks its group.
        text_->MarkToken(statement_);
        throw Engine::ArgumentOutOfRangeException(
            "index", ChartReadException::Excerpt(keyword_) + " needs group " +
                         std::to_string(current_group_) + ", but the chart has " +
                         std::to_string(chart.groups.size()) + " (a chart starts with OFFSET).");
    }
    return *chart.groups[static_cast<std::size_t>(current_group_)];
}

int ChartReader::ReadTime(ParametersReader& parameters) {
    // Widened before the offset is added, so a written 2147483647 with offset 100 becomes
    // 2147483747 and reaches the range check instead of overflowing. The cast below relies on that
    // check.
    const long long time_ms = static_cast<long long>(parameters.ReadInt()) + offset_;
    RequireUsableTime(time_ms);
    return static_cast<int>(time_ms);
}

void ChartReader::RequireUsableTime(long long time_ms) {
    if (!ChartTime::IsUsable(time_ms)) {
        const std::string limit = std::to_string(ChartTime::kLimitMs - 1);
        throw Engine::OverflowException("The chart time " + std::to_string(time_ms) +
                                        " ms is out of range; chart times run from -" + limit + " to " +
                                        limit + " ms.");
    }
}

Notes::SourcePosition ChartReader::StatementSource() const {
    return {statement_.line, statement_.column};
}

// Keeps the low eight bits instead of refusing a lane: 3 stays 3, 256 becomes 0 and -1 becomes
// 255. Callers store the written number beside it.
int ChartReader::KeptLane(int written_lane) {
    return written_lane & 0xFF;
}

// Appends a group without changing current_group_. The new offset applies only to times read
// afterwards; those already stored keep the old one.
void ChartReader::ReadOffset(Chart& chart) {
    ParametersReader parameters(*text_);
    const int offset = parameters.ReadInt();
    // Checked before anything is stored, so a refused offset leaves the chart and offset_
    // untouched.
    RequireUsableTime(offset);
    parameters.Dispose();
    auto group = std::make_unique<ChartGroup>();
    group->source = StatementSource();
    group->settings->displayed = true;
    group->settings->judged = true;
    chart.groups.push_back(std::move(group));
    chart.offset = offset;
    offset_ = offset;
}

void ChartReader::ReadGroup(Chart& chart) {
    ParametersReader parameters(*text_);
    const bool displayed = parameters.ReadBool();
    const bool judged = parameters.ReadBool();
    parameters.Dispose();
    if (chart.groups.empty() || chart.groups.front()->bpm_events.empty()) {
        text_->MarkToken(statement_);
        throw Engine::InvalidOperationException("GROUP needs a BPM event in the first group before it.");
    }
    // Taken before the push, so it is the new group's index: with one group present, the new one
    // gets index 1.
    current_group_ = static_cast<int>(chart.groups.size());
    auto group = std::make_unique<ChartGroup>();
    group->source = StatementSource();
    group->settings->displayed = displayed;
    group->settings->judged = judged;
    // Shares the event itself, not a copy, so the new group has a tempo even without a BPM
    // statement of its own.
    group->bpm_events.push_back(chart.groups.front()->bpm_events.front());
    chart.groups.push_back(std::move(group));
}

// Returns to the first group whichever group was open, so groups do not nest: a GROUP inside
// another is simply the next one in the list.
void ChartReader::ReadGroupEnd(Chart&) {
    current_group_ = 0;
}

void ChartReader::ReadBpm(Chart& chart) {
    ParametersReader parameters(*text_);
    auto event = std::make_shared<BpmEvent>();
    event->SetTime(ReadTime(parameters));
    event->SetBpm(parameters.ReadFloat());
    event->SetGroupIndex(current_group_);
    event->SetSource(StatementSource());
    parameters.Dispose();
    // Added last, so a failure in any earlier step leaves the group's list as it was.
    CurrentGroup(chart).bpm_events.push_back(std::move(event));
}

void ChartReader::ReadBeat(Chart& chart) {
    ParametersReader parameters(*text_);
    const int time = ReadTime(parameters);
    const int count = parameters.ReadInt();
    parameters.Dispose();
    // Such a statement is dropped without an error, because SetBeatsPerMeasure would throw; its
    // parameters have been read by then, so parsing goes on behind them.
    if (count <= 0) {
        return;
    }
    auto event = std::make_unique<BeatEvent>();
    event->SetTime(time);
    event->SetBeatsPerMeasure(count);
    event->SetGroupIndex(current_group_);
    event->SetSource(StatementSource());
    CurrentGroup(chart).beat_events.push_back(std::move(event));
}

void ChartReader::ReadSpeed(Chart& chart) {
    ParametersReader parameters(*text_);
    auto event = std::make_unique<SpeedEvent>();
    event->SetTime(ReadTime(parameters));
    event->SetSpeedFactor(parameters.ReadFloat());
    event->SetGroupIndex(current_group_);
    event->SetSource(StatementSource());
    parameters.Dispose();
    CurrentGroup(chart).speed_events.push_back(std::move(event));
}

void ChartReader::ReadLaneTap(Chart& chart) {
    ParametersReader parameters(*text_);
    auto note = std::make_unique<Notes::LaneTapNote>();
    note->SetTime(ReadTime(parameters));
    const int lane = parameters.ReadInt();
    // The note carries both numbers: a written 257 is kept as lane 1, with 257 beside it.
    note->SetLane(KeptLane(lane));
    note->SetWrittenLane(lane);
    note->SetGroupIndex(current_group_);
    note->SetSource(StatementSource());
    parameters.Dispose();
    CurrentGroup(chart).lane_taps.push_back(std::move(note));
}

void ChartReader::ReadTrack(Chart& chart) {
    auto block = std::make_unique<TrackBlock>();
    Notes::Track& track = *block->track;
    track.SetGroupIndex(current_group_);
    // Must come before ReadBlock, which overwrites statement_ with the position of each statement
    // inside the braces.
    track.SetSource(StatementSource());
    ParametersReader parameters(*text_);
    track.SetTime(ReadTime(parameters));
    track.SetEndTime(ReadTime(parameters));
    std::array<int, 4> color{};
    for (int& component : color) {
        component = parameters.ReadInt();
    }
    track.SetColor(color);
    // Read into locals because C++ leaves the order of function arguments open; two reads inside
    // the SetOrigin call could swap x and y.
    const float x = parameters.ReadFloat();
    const float y = parameters.ReadFloat();
    track.SetOrigin(x, y);
    track.SetRotation(parameters.ReadFloat());
    track.SetWidth(parameters.ReadFloat());
    // Taken before the move, which hands over only the pointer; the block stays where it is, so
    // the reference remains good for ReadBlock.
    TrackBlock& stored = *block;
    CurrentGroup(chart).track_blocks.push_back(std::move(block));
    parameters.Dispose();
    text_->SkipBlanks();
    // The braces are optional; a track without them simply has no notes.
    if (text_->CurrentIs(U'{')) {
        text_->Advance();
        ReadBlock(stored);
        text_->Accept(U'}');
    }
}

// Works like ReadStatements but finds only the track's own statements and takes ',' as well as ';'
// between them. GROUP has no entry here, so the current group cannot change inside a block.
void ChartReader::ReadBlock(TrackBlock& block) {
    while (text_->SkipBlanks()) {
        if (text_->CurrentIs(U'}')) {
            // Leaves the '}' for ReadTrack to accept. Running out of text also returns, so the
            // closing brace is checked in that one place.
            return;
        }
        statement_ = text_->Position();
        text_->MarkToken();
        const std::optional<std::string_view> keyword = text_->ReadKeyword();
        if (!keyword) {
            return;
        }
        if (keyword->empty()) {
            if (!text_->TryAccept(U';') && !text_->TryAccept(U',')) {
                ThrowUnexpected();
            }
            continue;
        }
        keyword_.assign(*keyword);
        const Entry* entry = Find(keyword_, Context::TrackBlock);
        keyword_handled_ = entry != nullptr;
        if (entry != nullptr) {
            (this->*entry->block_handler)(block);
        }
        if (!text_->TryAccept(U';')) {
            text_->TryAccept(U',');
        }
    }
}

// Turns n nodes into n - 1 linked hooks. Nodes at 1000, 1500 and 2000 ms on lanes 0, 1 and 2 give
// one hook from 1000 to 1500 on lanes 0 to 1 and one from 1500 to 2000 on lanes 1 to 2.
void ChartReader::ReadHook(Chart& chart) {
    struct Node {
        int time;
        int lane;
    };
    std::vector<Node> nodes;
    while (text_->SkipBlanks() && text_->CurrentIs(U'(')) {
        ParametersReader parameters(*text_);
        const int time = ReadTime(parameters);
        const int lane = parameters.ReadInt();
        parameters.Dispose();
        nodes.push_back({time, lane});
        text_->TryAccept(U',');
    }
    auto chain = std::make_unique<HookChain>();
    // Written as i + 1 < size because size() - 1 would wrap to a huge value for an empty list.
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        const Node a = nodes[i];
        const Node b = nodes[i + 1];
        auto judge = std::make_unique<Notes::HookJudge>();
        auto hook = std::make_unique<Notes::HookNote>();
        hook->SetGroupIndex(current_group_);
        hook->SetTime(a.time);
        hook->SetEndTime(b.time);
        hook->SetLanes(KeptLane(a.lane), KeptLane(b.lane));
        hook->SetWrittenLanes(a.lane, b.lane);
        hook->SetChainOrdinal(hook_chain_ordinal_);
        hook->SetSource(StatementSource());
        Notes::HookHead& head = hook->Head();
        head.SetTime(a.time);
        head.SetLane(KeptLane(a.lane));
        head.SetGroupIndex(current_group_);
        head.SetSource(StatementSource());
        Notes::HookEnding& ending = hook->Ending();
        ending.SetTime(b.time);
        ending.SetLanes(KeptLane(a.lane), KeptLane(b.lane));
        ending.SetGroupIndex(current_group_);
        ending.SetSource(StatementSource());
        ending.SetChainOrdinal(hook_chain_ordinal_);
        judge->Bind(*hook);
        hook->SetJudge(std::move(judge));
        if (!chain->segments.empty()) {
            // Points into the previous hook, which the chain owns through a pointer, so growth of
            // the segment list does not move it.
            hook->SetPreviousEnding(&chain->segments.back()->Ending());
        }
        chain->segments.push_back(std::move(hook));
    }
    // Fewer than two nodes make no segment, and then no chain is stored and no group is needed.
    if (!chain->segments.empty()) {
        chain->segments.back()->Ending().SetLastOfChain(true);
        CurrentGroup(chart).hook_chains.push_back(std::move(chain));
    }
    // Counts HOOK statements, including those that stored no chain, so the ordinals in a chart can
    // have gaps.
    ++hook_chain_ordinal_;
}

// Shared by TAP and CATCH in a track, whose parameters are time, x and width in that order. The
// note keeps a plain pointer to the block's track, so the block must outlive its use.
template <class Note>
std::unique_ptr<Note> ChartReader::ReadPlacedNote(TrackBlock& block) {
    ParametersReader parameters(*text_);
    auto note = std::make_unique<Note>();
    note->SetTime(ReadTime(parameters));
    note->SetX(parameters.ReadFloat());
    note->SetWidth(parameters.ReadFloat());
    note->SetGroupIndex(current_group_);
    note->SetSource(StatementSource());
    note->SetTrack(block.track.get());
    parameters.Dispose();
    return note;
}

void ChartReader::ReadTrackTap(TrackBlock& block) {
    block.track_taps.push_back(ReadPlacedNote<Notes::TrackTapNote>(block));
}

void ChartReader::ReadCatch(TrackBlock& block) {
    block.catches.push_back(ReadPlacedNote<Notes::CatchNote>(block));
}

// Builds a chain from one starting node and a bracketed list, where each listed node also makes
// the segment that joins it to the node before. Two listed nodes give three nodes and two
// segments; an empty list still stores a chain with its single node.
void ChartReader::ReadSlide(TrackBlock& block) {
    auto chain = std::make_unique<SlideChain>();
    auto make_node = [&](int time, float x, float width, Notes::SlideNodeType type) {
        auto node = std::make_unique<Notes::SlideNode>();
        node->SetTime(time);
        node->SetX(x);
        node->SetWidth(width);
        node->SetGroupIndex(current_group_);
        node->SetSource(StatementSource());
        node->SetTrack(block.track.get());
        node->SetType(type);
        return node;
    };
    {
        ParametersReader parameters(*text_);
        const int time = ReadTime(parameters);
        const float x = parameters.ReadFloat();
        const float width = parameters.ReadFloat();
        chain->nodes.push_back(make_node(time, x, width, Notes::SlideNodeType::Tip));
        parameters.Dispose();
    }
    text_->Accept(U'[');
    while (text_->SkipBlanks() && text_->CurrentIs(U'(')) {
        ParametersReader parameters(*text_);
        const int time = ReadTime(parameters);
        const float x = parameters.ReadFloat();
        const Runtime::EasingType x_easing = ChartValueReaders::ReadEasing(parameters);
        const float width = parameters.ReadFloat();
        const Runtime::EasingType width_easing = ChartValueReaders::ReadEasing(parameters);
        // Refers to the node, not to its slot in the list, so the push below may reallocate the
        // list without breaking it.
        Notes::SlideNode& previous = *chain->nodes.back();
        // Marked Mid for now, since a further node may follow; the line after the closing bracket
        // corrects the last one.
        chain->nodes.push_back(make_node(time, x, width, Notes::SlideNodeType::Mid));
        Notes::SlideNode& node = *chain->nodes.back();
        auto segment = std::make_unique<Notes::SlideNote>();
        segment->SetTime(previous.Time());
        segment->SetEndTime(node.Time());
        segment->SetXEasing(x_easing);
        segment->SetTrack(block.track.get());
        segment->SetGroupIndex(current_group_);
        segment->SetSource(StatementSource());
        segment->SetNodes(&previous, &node);
        // Start and end values come from the two nodes, so neighbouring segments meet at the same
        // x and width; the easings come from the later node's parameters.
        segment->SetX(previous.X(), node.X());
        segment->SetStartWidth(previous.Width());
        segment->SetEndWidth(node.Width());
        segment->SetWidthEasing(width_easing);
        chain->segments.push_back(std::move(segment));
        parameters.Dispose();
        text_->TryAccept(U',');
    }
    text_->Accept(U']');
    // With an empty list this is the starting node, which is a Tip already.
    chain->nodes.back()->SetType(Notes::SlideNodeType::Tip);
    block.slide_chains.push_back(std::move(chain));
}

}  // namespace Lumivane::Gameplay::Chart
