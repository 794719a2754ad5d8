<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="zh_CN">
<context>
    <name>Launcher::DownloadProgressDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>下载中...</source>
        <translation>Загружается…</translation>
    </message>
</context>
<context>
    <name>Launcher::EnglishTavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation>пустой</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>удалять</translation>
    </message>
    <message>
        <source>小写</source>
        <translation>ниже</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>капитал</translation>
    </message>
</context>
<context>
    <name>Launcher::KeyboardBase</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>Launcher::MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>U盘恢复</source>
        <translation>Восстановление с
помощью USB</translation>
    </message>
    <message>
        <source>Wifi恢复</source>
        <translation>Восстановление с
помощью Wi-Fi</translation>
    </message>
    <message>
        <source>3G恢复</source>
        <translation>Восстановление через 3G</translation>
    </message>
    <message>
        <source>是否退出程序并关机？</source>
        <translation>Выйти и завершить работу?</translation>
    </message>
</context>
<context>
    <name>Launcher::Net3GConfigureDialog</name>
    <message>
        <source>连    接</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>断    开</source>
        <translation>отключать</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>恢    复</source>
        <translation>Восстановление</translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation>Не подключен к сети</translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation>Сервер подключен</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Ожидание</translation>
    </message>
    <message>
        <source>已断开网络连接</source>
        <translation>Отключили сеть</translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Сбой подключения к сети</translation>
    </message>
    <message>
        <source>恢复失败!</source>
        <translation>Сбой восстановления</translation>
    </message>
</context>
<context>
    <name>Launcher::PleaseWaitWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>Launcher::ShutDownDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>Launcher::TVXWiFiButton</name>
    <message>
        <source>已连接</source>
        <translation>Подключен</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Ожидание</translation>
    </message>
    <message>
        <source>安全</source>
        <translation>Безопасно</translation>
    </message>
    <message>
        <source>开放</source>
        <translation>Открыть</translation>
    </message>
</context>
<context>
    <name>Launcher::TavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation>пустой</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Китайский</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>удалять</translation>
    </message>
    <message>
        <source>小写</source>
        <translation>ниже</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>请确定已经安装中文字库</source>
        <translation>Убедитесь, что установлена китайская библиотека шрифтов</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>капитал</translation>
    </message>
</context>
<context>
    <name>Launcher::UpanRecoveryDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>恢    复</source>
        <translation>Восстановление</translation>
    </message>
    <message>
        <source>恢复失败!</source>
        <translation>Сбой восстановления</translation>
    </message>
    <message>
        <source>请插上更新U盘并进行恢复</source>
        <translation>Пожалуйста, вставьте USB</translation>
    </message>
</context>
<context>
    <name>Launcher::WiFiConfigureDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>上 一 页</source>
        <translation>Стр. вверх</translation>
    </message>
    <message>
        <source>下 一 页</source>
        <translation>Стр.вниз</translation>
    </message>
    <message>
        <source>扫    描</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>恢    复</source>
        <translation>Восстановление</translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation>Не подключен к сети</translation>
    </message>
    <message>
        <source>密码错误!请重新连接!</source>
        <translation>Ошибка пароля! Повторно подключите к сети</translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation>Сервер подключен</translation>
    </message>
    <message>
        <source>恢复失败!</source>
        <translation>Сбой восстановления</translation>
    </message>
</context>
<context>
    <name>Launcher::WiFiPasswordDialog</name>
    <message>
        <source>取    消</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>连    接</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Пожалуйста введите пароль!</translation>
    </message>
</context>
<context>
    <name>Launcher::myMessageBox</name>
    <message>
        <source>是</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Нет</translation>
    </message>
</context>
</TS>
