#include "platform/forms/icons.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace forms {
namespace {

/// Reads its drawing when it is first drawn or measured, and reads it once. A window holds many icons that are not
/// on screen at first, in menus and in tools that are hidden, and reading a drawing means parsing all of it; Qt's
/// own engine parses a file once when it is given it and again for each size and mode it draws.
class DeferredIcon final : public QIconEngine {
public:
    explicit DeferredIcon(QString file) : file_(std::move(file)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QString key = QString("forms/icon/%1/%2x%3/%4").arg(file_).arg(size.width()).arg(size.height()).arg(mode);
        QPixmap drawn;
        if (QPixmapCache::find(key, &drawn))
            return drawn;
        drawn = mode == QIcon::Normal ? draw(size) : generated(mode, pixmap(size, QIcon::Normal, QIcon::Off));
        QPixmapCache::insert(key, drawn);
        return drawn;
    }
    /// `size` is in device pixels already.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap drawn = pixmap(size, mode, state);
        drawn.setDevicePixelRatio(scale);
        return drawn;
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (!proportions_.isValid())
            pixmap(size, mode, state);
        return fitted(size);
    }
    /// The file is known to be there.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("deferred"); }
    QIconEngine* clone() const override { return new DeferredIcon(*this); }

private:
    /// The drawing's own size, scaled into `size`.
    QSize fitted(const QSize& size) const {
        QSize fitting = proportions_.isEmpty() ? size : proportions_;
        fitting.scale(size, Qt::KeepAspectRatio);
        return fitting;
    }

    QPixmap draw(const QSize& size) {
        QSvgRenderer drawing(file_);
        proportions_ = drawing.defaultSize();
        const QSize fitting = fitted(size);
        if (!drawing.isValid() || fitting.isEmpty())
            return {};
        QImage image(fitting, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawing.render(&painter);
        painter.end();
        return QPixmap::fromImage(std::move(image));
    }

    /// Disabled and selected pictures are derived from the plain one, as the style derives them.
    static QPixmap generated(QIcon::Mode mode, const QPixmap& plain) {
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        const QPixmap derived = QApplication::style()->generatedIconPixmap(mode, plain, &option);
        return derived.isNull() ? plain : derived;
    }

    QString file_;
    QSize proportions_{-1, -1};  ///< known once it has been drawn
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
