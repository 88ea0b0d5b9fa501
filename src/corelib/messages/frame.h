/// What every calculation object carries: the messages it has produced, and the program's folders.
#pragma once

#include "corelib/messages/message.h"
#include "corelib/project/environment.h"

#include <QHash>

#include <deque>
#include <unordered_map>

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
    const std::deque<CZqErrMsg>& messages() const { return messages_; }
    bool hasMessages() const { return !messages_.empty(); }
    bool hasMessage(ZqModul_t_ module, std::int32_t number) const;
    int getErrKindCount(ZqErrKind kind) const;
    /// Whether there is an error or a fatal error, on which a calculation stops.
    bool hasCancelError() const;

    /// The frame keeps its messages.
    void copyList(CZqErrList& list, bool clearFirst = true) const;

private:
    enum class End { Front, Back };
    void add(CZqErrMsg message, End end);

    mutable std::optional<ProgramPaths> paths_;
    std::deque<CZqErrMsg> messages_;
    /// From a message's hash to its place, counted so that it stays valid when others go in front.
    QHash<std::uint32_t, std::int32_t> places_;
    std::int32_t frontPlace_ = 0;
    std::unordered_map<ZqErrKind, int> kindCounts_;
};

}  // namespace corelib
