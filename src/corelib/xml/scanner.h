/// A quick reader for the plain documents that the dialect's writer makes: elements with attributes,
/// whitespace between them, and at most the declaration the writer puts in front. It answers
/// `Unsure` at anything else (comments, text, namespaces, unusual characters, faults), and the
/// caller then reads on with the full parser, which gives the same elements and words the faults.
/// What it does read, the full parser reads in the same way.
#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace corelib::xml {

class Scanner {
public:
    enum class Token { Start, End, Finished, Unsure };

    /// `text` must outlive the scanner.
    explicit Scanner(QStringView text);

    Token next();

    /// Of the last `Start`: its name, and the name and value of its first attribute (empty if none).
    const QString& name() const { return *name_; }
    QStringView firstAttribute() const { return firstAttribute_; }
    QStringView firstValue() const { return firstValue_; }

    /// Of the elements open, counting one whose `End` is still to come.
    int depth() const { return static_cast<int>(open_.size()); }
    /// Start tags answered so far.
    int started() const { return started_; }

private:
    Token unsure();
    Token startTag();
    Token endTag();
    bool readName(QStringView& name);
    bool readValue(QStringView* value);
    bool readReference(QString& decoded);
    void skipSpace();
    /// The current character, or 0 at the end.
    char16_t peek() const { return at_ < end_ ? *at_ : u'\0'; }
    const QString& sharedName(QStringView name);

    static constexpr std::size_t mostNames = 256;

    const char16_t* at_;
    const char16_t* end_;
    bool unsure_ = false;
    bool pendingEnd_ = false;
    bool rootDone_ = false;
    int started_ = 0;
    std::vector<QStringView> open_;
    const QString* name_ = nullptr;
    std::vector<QString> names_;  ///< met so far, up to `mostNames`; reserved, so that they stay in place
    QHash<QStringView, std::size_t> nameIndex_;
    std::vector<std::size_t> nextName_;  ///< for each name, the one that followed it last time
    std::size_t lastName_ = 0;
    QString spareName_;
    QStringView firstAttribute_;
    QStringView firstValue_;  ///< in the text, or in `decoded_` if it holds references
    QString decoded_;
    std::vector<QStringView> attributes_;  ///< of the current tag, to refuse one named twice
};

}  // namespace corelib::xml
