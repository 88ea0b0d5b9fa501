/// What every calculation object carries: the messages it has produced, and the program's folders.
#pragma once

#include "corelib/messages/message.h"
#include "corelib/messages/message_index.h"
#include "corelib/project/environment.h"

#include <array>
#include <initializer_list>
#include <span>
#include <vector>

namespace corelib {

class CZqErrList;

class ZqFrame_t_ {
public:
    using Error_t_ = EnvironmentError;
    using Arguments = core::Variant::Array;

    /// Takes the paths of `parent`, but none of its messages. Without a parent the frame reads the environment
    /// file, which makes the program's folder the current directory; a missing or faulty file throws
    /// `Error_t_` and no frame is built.
    explicit ZqFrame_t_(const ZqFrame_t_* parent = nullptr);

    const ProgramPaths& paths() const { return paths_; }
    /// The program's folder, with a trailing separator.
    static QString getExePath();

    // A message that is there already, with the same text and arguments, is dropped. The frame keeps copies of the
    // arguments; a braced list of them costs no allocation on the way in.

    void ZqErrorMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind,
                    std::initializer_list<core::Variant> arguments = {});
    void ZqErrorMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const Arguments& arguments);
    void ZqErrorMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const QString& text,
                    std::initializer_list<core::Variant> arguments);
    void ZqErrorMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const QString& text,
                    const Arguments& arguments);
    void ZqErrorMsgFront(ZqModul_t_ module, std::int32_t number, ZqErrKind kind,
                         std::initializer_list<core::Variant> arguments = {});
    void ZqErrorMsgFront(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const Arguments& arguments);

    /// Forgets all messages.
    void startMessages();
    /// Copies of the messages, from the front of the list to its end.
    std::vector<CZqErrMsg> messages() const;
    bool hasMessages() const { return !front_.empty() || !back_.empty(); }
    bool hasMessage(ZqModul_t_ module, std::int32_t number) const;
    int getErrKindCount(ZqErrKind kind) const;
    /// Whether there is an error or a fatal error, on which a calculation stops.
    bool hasCancelError() const;

    /// The frame keeps its messages.
    void copyList(CZqErrList& list, bool clearFirst = true) const;

private:
    /// An argument as the frame keeps it, in 8 bytes: a number of up to 32 bits in place; a double or a date, a text,
    /// bytes or a list as the place of its copy in a side list. Cells need no destructor, so forgetting a long list
    /// costs next to nothing.
    struct Cell {
        core::Variant::Type type;
        union {
            bool boolean;
            std::int16_t int16;
            std::int32_t int32;
            float single;
            std::uint32_t index;
        };
    };
    /// A message as the frame keeps it, in 16 bytes. Its arguments are the cells from `firstArgument`; of a message
    /// with `manyArguments` or more, the cell before them holds their number. `text` is the place of its text in
    /// `texts_`, where place 0 holds the empty text.
    struct Record {
        static constexpr std::uint8_t manyArguments = 255;
        std::int32_t number;
        std::uint32_t firstArgument;
        std::uint32_t text;
        std::int16_t module;
        std::int8_t kind;
        std::uint8_t argumentCount;
    };
    static_assert(sizeof(Record) == 16 && sizeof(Cell) == 8);
    std::span<const Cell> argumentsOf(const Record& record) const;
    enum class End { Front, Back };

    void add(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const QString& text,
             std::span<const core::Variant> arguments, End end);
    bool holds(const Record& record, ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const QString& text,
               std::span<const core::Variant> arguments) const;
    bool holds(const Cell& cell, const core::Variant& argument) const;
    Cell cellOf(const core::Variant& argument);
    core::Variant argumentOf(const Cell& cell) const;
    /// The place of a copy of `text` in `texts_`. A text handed in again, or a copy of it, takes no further place.
    std::uint32_t keep(const QString& text);
    /// -1, -2, ... in `front_`; 0, 1, ... in `back_`.
    const Record& record(std::int32_t place) const;
    CZqErrMsg message(const Record& record) const;
    template <typename Visit>
    void forEachRecord(Visit visit) const;

    /// The texts last kept, by where their characters lie, so that the same text object is found without comparing.
    struct KeptText {
        const QChar* characters = nullptr;
        qsizetype size = -1;
        std::uint32_t place = 0;
    };

    ProgramPaths paths_;
    std::vector<Record> front_;  ///< the messages put in front, the last one first
    std::vector<Record> back_;
    std::vector<Cell> arguments_;
    std::vector<double> reals_;  ///< also the days of dates
    std::vector<QString> texts_{QString()};
    std::vector<QByteArray> bytes_;
    std::vector<Arguments> lists_;
    std::array<KeptText, 64> keptTexts_{};
    MessageIndex index_;
    std::array<int, 4> kindCounts_{};
};

}  // namespace corelib
