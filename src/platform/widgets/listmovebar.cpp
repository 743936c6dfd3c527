#include "platform/widgets/listmovebar.h"

#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/abort.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace ravero {

ListMoveBar::ListMoveBar(WindowedListModel *list, QWidget *parent)
    : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    const struct {
        Move move;
        QStyle::StandardPixmap icon;
        const char *tip;
        void (WindowedListModel::*action)();
    } moves[] = {
        {First, QStyle::SP_MediaSkipBackward, "Primeiro", &WindowedListModel::first},
        {Prior, QStyle::SP_MediaSeekBackward, "Anterior", &WindowedListModel::prior},
        {Next, QStyle::SP_MediaSeekForward, "Próximo", &WindowedListModel::next},
        {Last, QStyle::SP_MediaSkipForward, "Último", &WindowedListModel::last},
        {Refresh, QStyle::SP_BrowserReload, "Atualizar", &WindowedListModel::refresh},
    };
    for (const auto &m : moves) {
        auto *b = new QPushButton(style()->standardIcon(m.icon), QString(), this);
        b->setToolTip(QString::fromUtf8(m.tip));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        const auto action = m.action;
        connect(b, &QPushButton::clicked, this, [list, action] {
            guarded([&] {
                if (list->isOpen())
                    (list->*action)();
            });
        });
        h->addWidget(b);
        m_buttons.at(m.move) = b;
    }
}

} // namespace ravero
