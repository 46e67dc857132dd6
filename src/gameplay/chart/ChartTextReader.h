#pragma once

// The characters of a chart text with one character of look-ahead, decoded from UTF-8 (invalid byte
// sequences fail with FormatException, a failing stream with std::ios_base::failure) and counted in lines and
// columns for error messages. Also the tokenizer's basic reads: blanks, keywords and single characters. Does
// not own the stream. Main thread or any one thread at a time.

#include <array>
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/chart/CharClasses.h"

namespace Lumivane::Gameplay::Chart {

class ChartTextReader {
  public:
    using Predicate = bool (*)(char32_t);

    // Line and column (both from 1, columns in characters) of a character of the text.
    struct TextPosition {
        int line = 1;
        int column = 1;
    };

    explicit ChartTextReader(std::istream& stream);
    ChartTextReader(const ChartTextReader&) = delete;
    ChartTextReader& operator=(const ChartTextReader&) = delete;

    // The look-ahead, or none at the end of the input.
    std::optional<char32_t> Current() const {
        return at_end_ ? std::nullopt : std::optional<char32_t>(current_);
    }
    bool AtEnd() const { return at_end_; }
    bool CurrentIs(char32_t c) const { return !at_end_ && current_ == c; }
    void Advance() {
        if (at_end_) {
            return;
        }
        if (current_ == U'\n') {
            ++position_.line;
            position_.column = 1;
        } else {
            ++position_.column;
        }
        // Charts are almost all ASCII, which needs no decoding.
        if (buffer_pos_ < buffer_size_ && static_cast<unsigned char>(buffer_[buffer_pos_]) < 0x80) {
            current_ = static_cast<unsigned char>(buffer_[buffer_pos_++]);
            return;
        }
        current_ = DecodeNext();
    }
    // Consumes and returns the look-ahead when it satisfies the predicate.
    std::optional<char32_t> AcceptIf(Predicate predicate);
    // The consumed run of matching characters (UTF-8; possibly empty), or none at the end of the
    // input. The view stays valid until the next read.
    std::optional<std::string_view> ReadWhile(Predicate predicate) {
        if (predicate == nullptr) {
            ThrowNullPredicate();
        }
        if (at_end_) {
            return std::nullopt;
        }
        run_.clear();
        while (!at_end_ && predicate(current_)) {
            if (current_ < 0x80) {
                run_.push_back(static_cast<char>(current_));
            } else {
                AppendUtf8(run_, current_);
            }
            Advance();
        }
        return std::string_view(run_);
    }
    // The same, stopping after `limit` characters; for quoting text in messages.
    std::optional<std::string_view> ReadWhile(Predicate predicate, std::size_t limit);

    // Skips blanks; false exactly when the input is at its end.
    bool SkipBlanks() {
        while (!at_end_ && CharClasses::IsBlank(current_)) {
            Advance();
        }
        return !at_end_;
    }
    // A run of ASCII letters and digits; none at the end of the input.
    std::optional<std::string_view> ReadKeyword() { return ReadWhile(&IsKeywordChar); }
    // Skips blanks, then consumes c when it is next; none at the end of the input.
    std::optional<char32_t> Accept(char32_t c);
    bool TryAccept(char32_t c);

    // Position of the look-ahead.
    TextPosition Position() const { return position_; }
    // Errors are reported at the start of the last token marked here.
    void MarkToken() { token_ = position_; }
    void MarkToken(TextPosition position) { token_ = position; }
    TextPosition Token() const { return token_; }

  private:
    static bool IsKeywordChar(char32_t c) { return CharClasses::IsLetterOrDigit(c); }
    static void AppendUtf8(std::string& out, char32_t c);
    [[noreturn]] static void ThrowNullPredicate();
    int NextByte();
    char32_t DecodeNext();
    [[noreturn]] void ThrowInvalidUtf8();

    std::istream& stream_;
    std::array<char, 1024> buffer_{};
    std::size_t buffer_pos_ = 0;
    std::size_t buffer_size_ = 0;
    char32_t current_ = 0;
    bool at_end_ = false;
    TextPosition position_;
    TextPosition token_;
    std::string run_;
};

}  // namespace Lumivane::Gameplay::Chart
