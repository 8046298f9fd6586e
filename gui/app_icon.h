// The program's icon, drawn for any size (the same picture as tramlo.svg).
#pragma once

#include <QIcon>

QIcon AppIcon();
