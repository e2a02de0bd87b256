// Where the viewer, which uses Qt itself, meets this layer. The plug-in never includes this folder.
#pragma once

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QRect>
#include <QString>

#include "platform/ui/window.h"

class QWidget;

namespace folivo::ui {

/// Makes an application on the offscreen platform unless the process has one. This layer calls it by itself.
void EnsureApplication();

/// The widget's handle, which is good for as long as the widget lives.
Window Wrap(QWidget* widget);
/// Null for a window that is gone.
QWidget* WidgetOf(Window window);

/// Draws on `image`, which must outlive it, and tells `changed` of each part that it touched. It holds a painter
/// only during a call, so others may paint on the image in between.
std::unique_ptr<Canvas> CanvasOver(QImage& image, std::function<void(const DevRect&)> changed = {});

Image FromQt(QImage image);
QImage ToQt(const Image& image);
QCursor ToQt(const Cursor& cursor);
QFont ToQt(const Font& font);
Modifiers FromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ToQt(Modifiers modifiers);

inline QString ToQt(std::string_view utf8) { return QString::fromUtf8(utf8.data(), std::ssize(utf8)); }
/// A line feed for each line end, CR LF or CR alone, as Qt's controls of several lines have it.
inline QString WithLineFeeds(QString text) { return text.replace("\r\n", "\n").replace('\r', '\n'); }
inline QColor ToQt(Color color) { return {color.red, color.green, color.blue}; }
inline QPoint ToQt(DevPoint point) { return {point.x, point.y}; }
inline QRect ToQt(const DevRect& rect) { return {rect.left, rect.top, rect.width(), rect.height()}; }
inline DevRect FromQt(const QRect& rect) { return {rect.x(), rect.y(), rect.right() + 1, rect.bottom() + 1}; }
inline Color FromQt(const QColor& color) {
    return {static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()), static_cast<uint8_t>(color.blue())};
}

}  // namespace folivo::ui
