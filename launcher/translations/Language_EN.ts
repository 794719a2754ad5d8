<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Launcher::DownloadProgressDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>下载中...</source>
        <translation>Downloading…</translation>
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
        <translation>Software Recovery with USB</translation>
    </message>
    <message>
        <source>Wifi恢复</source>
        <translation>Software Recovery with Wifi</translation>
    </message>
    <message>
        <source>3G恢复</source>
        <translation>Software Recovery with 3G</translation>
    </message>
    <message>
        <source>是否退出程序并关机？</source>
        <translation>Exit program and shutdown?</translation>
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
    <name>Launcher::UpanRecoveryDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>恢    复</source>
        <translation>Recovery</translation>
    </message>
    <message>
        <source>恢复失败!</source>
        <translation>Recovery Failed</translation>
    </message>
    <message>
        <source>请插上更新U盘并进行恢复</source>
        <translation>Please insert USB</translation>
    </message>
</context>
<context>
    <name>Launcher::myMessageBox</name>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
</context>
</TS>
