/// What every calculation object carries: the messages it has produced, and the program's folders.
#pragma once

#include "corelib/messages/message.h"
#include "corelib/messages/message_index.h"
#include "corelib/project/environment.h"

#include <array>
#include <vector>

namespace corelib {

class CZqErrList;

class ZqFrame_t_ {
public:
    using Error_t_ = EnvironmentError;
    using Arguments = core::Variant::Array;

    /// Takes the paths of `parent`, but none of its messages.
    explicit ZqFrame_t_(const ZqFrame_t_* parent = nullptr);

    /// Read from the environment file when first asked for, so a calculation that needs no folder needs no file.
    const ProgramPaths& paths() const;
    /// The program's folder, with a trailing separator.
    static QString getExePath();

    // A message that is there already, with the same text and arguments, is dropped.

    void ZqErrorMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, Arguments arguments = {});
    void ZqErrorMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const QString& text, Arguments arguments);
    void ZqErrorMsgFront(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, Arguments arguments = {});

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
    /// A message as the frame keeps it. The arguments of all messages stand in one array, so that once the frame has
    /// held as many messages before, adding one allocates nothing.
    struct Record {
        ZqModul_t_ module;
        std::int32_t number;
        ZqErrKind kind;
        std::uint32_t firstArgument;
        std::uint32_t argumentCount;
        QString text;
    };
    enum class End { Front, Back };

    void add(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, QString text, Arguments arguments, End end);
    bool holds(const Record& record, ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const QString& text,
               const Arguments& arguments) const;
    /// -1, -2, ... in `front_`; 0, 1, ... in `back_`.
    const Record& record(std::int32_t place) const;
    CZqErrMsg message(const Record& record) const;
    template <typename Visit>
    void forEachRecord(Visit visit) const;

    mutable std::optional<ProgramPaths> paths_;
    std::vector<Record> front_;  ///< the messages put in front, the last one first
    std::vector<Record> back_;
    Arguments arguments_;
    MessageIndex index_;
    std::array<int, 4> kindCounts_{};
};

}  // namespace corelib
