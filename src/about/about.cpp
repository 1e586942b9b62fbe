#include "about/about.h"

#include "about/aboutlines.h"

namespace about {

QStringList lines()
{
    return {QString::fromUtf8(aboutName), QString::fromUtf8(aboutEmail),
            QString::fromUtf8(aboutWebAddress), QString::fromUtf8(aboutSecondWebAddress)};
}

void show(const runtime::Form &form)
{
    const QStringList texts = lines();
    form.setCaption("Label3", texts[0]);
    form.setCaption("Label4", texts[1]);
    form.setCaption("Label5", texts[2]);
    form.setCaption("Label6", texts[3]);
}

} // namespace about
