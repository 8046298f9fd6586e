// Places of the form's controls and how they follow their container when it
// is resized: an anchored edge keeps its distance to the same edge of the
// container.
#pragma once

enum TAnchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
inline constexpr unsigned akDefault = akLeft | akTop;
inline constexpr unsigned akAll = akLeft | akTop | akRight | akBottom;

// Pixels at the form's design size (96 DPI).
struct TPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TPlace&) const = default;
};

struct TExtent {
    int Width = 0;
    int Height = 0;
    bool operator==(const TExtent&) const = default;
};

// Where a control placed at Design goes when its container, designed at
// DesignSize, is Size.
TPlace Anchored(TPlace Design, unsigned Anchors, TExtent DesignSize, TExtent Size);

// The two group boxes across the top of the window for its client width
// (FormResize): each half the width less 13, never below their smallest
// width; the output group starts at the middle.
struct TGroupPlaces {
    int InWidth = 0;
    int OutLeft = 0;
    int OutWidth = 0;
};
TGroupPlaces GroupPlaces(int ClientWidth);
