// What a window of fixed size asks of the window manager on Windows: nothing beyond Qt's window
// flags, which already leave its frame without resizing and maximising.
class QWidget;

void OfferNoResizing(QWidget*) {}
