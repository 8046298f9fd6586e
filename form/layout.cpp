/*
 * The two group boxes share out the container's width and keep their design top and height; every
 * other control follows its anchors, measured from the container's design size.
 */
#include "form/layout.h"

TPlace ControlPlace(const TControlDesc& Desc, TExtent ContainerSize) {
    if (Desc.Id == TControlId::gbHistIn || Desc.Id == TControlId::gbHistOut) {
        const TGroupPlaces groups = GroupPlaces(ContainerSize.Width);
        if (Desc.Id == TControlId::gbHistIn) return {Desc.Place.Left, Desc.Place.Top, groups.InWidth, Desc.Place.Height};
        return {groups.OutLeft, Desc.Place.Top, groups.OutWidth, Desc.Place.Height};
    }
    return Anchored(Desc.Place, Desc.Anchors, ContainerDesignSize(Desc.Parent), ContainerSize);
}
