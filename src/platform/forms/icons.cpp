#include "platform/forms/icons.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>

namespace forms {
namespace {

/// Reads its drawing when it is first drawn or measured. A window holds many icons that are not on screen at
/// first, in menus and in tools that are hidden, and reading a drawing means parsing all of it.
class DeferredIcon final : public QIconEngine {
public:
    explicit DeferredIcon(QString file) : file_(std::move(file)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        drawing().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return drawing().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return drawing().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return drawing().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return drawing().availableSizes(mode, state);
    }
    /// The file is known to be there.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("deferred"); }
    QIconEngine* clone() const override { return new DeferredIcon(*this); }

private:
    QIcon& drawing() {
        if (drawing_.isNull())
            drawing_ = QIcon(file_);
        return drawing_;
    }

    QString file_;
    QIcon drawing_;
};

}  // namespace

QIcon icon(const QString& name) {
    static QHash<QString, QIcon> loaded;
    if (!loaded.contains(name)) {
        const QString file = ":/forms/icons/" + name + ".svg";
        loaded.insert(name, QFile::exists(file) ? QIcon(new DeferredIcon(file)) : QIcon());
    }
    return loaded.value(name);
}

}  // namespace forms
