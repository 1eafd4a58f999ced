#include "platform/ui/GridColumn.h"

#include "platform/text/NumberFormat.h"

namespace platform::ui {

Qt::Alignment cellAlignment(const GridColumn& column, const QVariant& value)
{
    Qt::Alignment a = column.alignment & Qt::AlignHorizontal_Mask;
    if (!a)
        a = text::isNumber(value) ? Qt::AlignRight : Qt::AlignLeft;
    return a | Qt::AlignVCenter;
}

}  // namespace platform::ui
