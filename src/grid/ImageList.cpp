/*
 * Builds fixed-size image lists from SVG resources and draws them two ways: on screen `Draw`
 * paints a pixmap rasterised for the device pixel ratio, while for a printer or a scaling
 * transform it renders the SVG directly. `Pixmap` rasterises each resource once per size and ratio
 * and keeps the result in Qt's pixmap cache. Each `grid_images` accessor builds its list once, as
 * a function-local static, from paths that `Resources` makes after registering the icon resources.
 */
#include "grid/ImageList.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cmath>

// The icons live in a static library, whose resource registration the linker would drop unless
// something refers to it.
static void RegisterGridIcons() { Q_INIT_RESOURCE(GridIcons); }

namespace vantaro {
namespace {

// A pixmap made for the screen's pixel ratio would be resampled on paper or under a scaling
// transform, so either case takes the vector path.
bool PaintsVectors(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    return (device && device->devType() == QInternal::Printer) || painter.transform().isScaling();
}

// Registration comes before any path is used; for example, `Resources("check", {"empty"})` gives
// ":/grid/check/empty.svg".
std::vector<QString> Resources(const char* folder, std::initializer_list<const char*> names) {
    RegisterGridIcons();
    std::vector<QString> paths;
    for (const char* name : names)
        paths.push_back(QStringLiteral(":/grid/%1/%2.svg").arg(QLatin1String(folder), QLatin1String(name)));
    return paths;
}

}  // namespace

ImageList::ImageList(int size, std::vector<QString> resources)
    : size_(size), resources_(std::move(resources)) {}

QPixmap ImageList::Pixmap(int index, qreal ratio) const {
    // The key joins path, size and ratio, so the same image at ratios 1.5 and 2 gets two separate
    // cache entries.
    const QString key = QStringLiteral("vantaro:%1:%2:%3").arg(resources_[index]).arg(size_).arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    // The size rounds up: 16 at ratio 1.1 gives 17.6, so 18 pixels.
    const int pixels = static_cast<int>(std::ceil(size_ * ratio));
    pixmap = QPixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    {
        // The painter lives in its own scope so that painting on the pixmap has ended before the
        // pixmap is tagged and cached.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(resources_[index]).render(&painter, QRectF(0, 0, pixels, pixels));
    }
    // With the ratio set, a 32-pixel raster of a 16-unit image at ratio 2 covers 16 logical units.
    pixmap.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void ImageList::Draw(QPainter& painter, const QRect& slot, int index) const {
    if (!Has(index)) return;
    // A 32-wide slot holding a 16-unit image puts it 8 in; a slot smaller than the image gives a
    // negative offset, so the image spills over the slot.
    const QRect target(slot.left() + (slot.width() - size_) / 2, slot.top() + (slot.height() - size_) / 2,
                       size_, size_);
    if (PaintsVectors(painter)) {
        DrawScaled(painter, target, index);
        return;
    }
    // A painter with no device is treated as ratio 1.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawPixmap(target.topLeft(), Pixmap(index, ratio));
}

void ImageList::DrawScaled(QPainter& painter, const QRectF& target, int index) const {
    if (!Has(index)) return;
    QSvgRenderer(resources_[index]).render(&painter, target);
}

QIcon ImageList::Icon(int index) const {
    if (!Has(index)) return {};
    QIcon icon;
    // The icon carries rasters at ratios 1 and 2, so it stays sharp on both kinds of screen.
    for (qreal ratio : {1.0, 2.0}) icon.addPixmap(Pixmap(index, ratio));
    return icon;
}

namespace grid_images {

const ImageList& CheckImages() {
    // Built on first call and shared after that; the index order is the one documented in the
    // header.
    static const ImageList images(16, Resources("check", {"empty", "ticked", "chosen"}));
    return images;
}

const ImageList& TypeImages() {
    static const ImageList images(24, Resources("type", {"note", "meter0", "meter1", "meter2", "meter3",
                                                         "meter4", "pupil", "staff", "subject", "plan",
                                                         "day", "target", "report", "folder", "warning"}));
    return images;
}

const ImageList& Pictures() {
    static const ImageList images(32, Resources("picture", {"school", "pupil", "calendar", "chart"}));
    return images;
}

const ImageList& TickPictures() {
    static const ImageList images(16, Resources("check", {"ticked", "empty"}));
    return images;
}

const ImageList& OrganiserPictures() {
    static const ImageList images(32, Resources("picture", {"item", "lessonplan"}));
    return images;
}

const ImageList& ActionImages() {
    static const ImageList images(
        16, Resources("action", {"open", "new", "delete", "edit", "choose", "date", "toggle"}));
    return images;
}

}  // namespace grid_images
}  // namespace vantaro
