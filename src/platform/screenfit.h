// Windows open inside the screen: the first time a window is shown, its size is held to the
// screen's available area less the frame a window manager adds. Where a window manager places
// windows, the place is its own, and the window is moved only when the frame it was given
// reaches past that area; elsewhere (and for a window the program placed itself) it is moved
// then and there so that the frame lies inside the area.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The frame assumed around a window that has none yet (no window manager has framed it): a
// title bar of up to 40 pixels and edges of 8.
inline constexpr QMargins windowFrameAllowance{8, 40, 8, 8};

// The client rectangle nearest to client whose frame (client plus frame margins) lies inside
// available: the size held to what the area leaves (never below minimum), then the position
// moved in. A client that already fits is returned unchanged.
QRect fitInsideArea(const QRect& client, const QMargins& frame, const QRect& available,
                    const QSize& minimum = QSize());

// A window's geometry when first shown. With placedByWindowManager only its size is held to
// what the area leaves (its position stays, for the window manager to choose); otherwise
// fitInsideArea.
QRect firstPlacement(const QRect& client, const QMargins& frame, const QRect& available,
                     const QSize& minimum, bool placedByWindowManager);

// What tells that a window manager may have placed a window: a move of the window that the
// window system reports, or the window's being exposed on the screen.
enum class PlacementEvent { MovedByWindowSystem, Exposed };

// Whether a window that its window manager places stands where it was placed, so that its frame
// can be checked against the screen: after a move the window system reports, or when it is
// exposed away from unplacedAt, the place it had before. A window exposed where it stood before
// may still be moved there by its window manager (one that the program resized after showing
// it is often exposed first), and is checked at that move.
bool placementSettled(PlacementEvent event, const QPoint& unplacedAt, const QPoint& now);

// Whether a window manager places the application's windows: true on the window systems that
// have one (X11, Wayland), false on those that have none (offscreen, minimal, frame buffers).
bool windowManagerPlaces();

// The frame margins of a shown window, each at least the allowance's.
QMargins assumedFrame(const QWidget* window);

// Fits a top-level window into its screen's available area (fitInsideArea with assumedFrame).
void fitToScreen(QWidget* window);

// Moves a window that its window manager has placed and framed into its screen's available
// area when its frame reaches past it (fitInsideArea with the frame it really has); a window
// that lies inside is left alone.
void fitPlacedWindow(QWidget* window);

// Makes every top-level window of the application fit its screen when it is first shown. Done
// once per application object; the frame's constructor calls it, and it is installed at start-up.
void installScreenFit();
