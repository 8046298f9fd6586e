/*
 * Computes control places from a container's change in size, without keeping any state.
 */
#include "form/anchors.h"

#include <algorithm>

#include "form/controls.h"

TPlace Anchored(TPlace Design, unsigned Anchors, TExtent DesignSize, TExtent Size) {
    const int dw = Size.Width - DesignSize.Width;
    const int dh = Size.Height - DesignSize.Height;
    // With the container 100 wider, akRight alone adds 100 to Left, while akLeft with akRight adds
    // it to Width.
    if (Anchors & akRight) {
        if (Anchors & akLeft)
            Design.Width += dw;
        else
            Design.Left += dw;
    }
    if (Anchors & akBottom) {
        if (Anchors & akTop)
            Design.Height += dh;
        else
            Design.Top += dh;
    }
    // A container that shrinks by more than a stretched control's size would otherwise give a
    // negative size.
    Design.Width = std::max(Design.Width, 0);
    Design.Height = std::max(Design.Height, 0);
    return Design;
}

TGroupPlaces GroupPlaces(int ClientWidth) {
    // A width of 401 gives half 200 and boxes of 187, unless kGroupMinWidth is larger.
    const int half = ClientWidth / 2;
    const int width = std::max(kGroupMinWidth, half - 13);
    return {width, half, width};
}
