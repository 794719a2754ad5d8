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
    <name>Launcher::EnglishTavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>小写</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>Capital</translation>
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
    <name>Launcher::Net3GConfigureDialog</name>
    <message>
        <source>连    接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>断    开</source>
        <translation>Disconnect</translation>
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
        <source>没有连接网络</source>
        <translation>Not connected to the network</translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation>Server Connected</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>已断开网络连接</source>
        <translation>Have disconnected the network</translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Network connecting failure</translation>
    </message>
    <message>
        <source>恢复失败!</source>
        <translation>Recovery Failed</translation>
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
        <translation>Connected</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>安全</source>
        <translation>Safe</translation>
    </message>
    <message>
        <source>开放</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>Launcher::TavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>小写</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>请确定已经安装中文字库</source>
        <translation>Please make sure the Chinese font library is installed</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>English</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>Capital</translation>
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
    <name>Launcher::WiFiConfigureDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>上 一 页</source>
        <translation>PageUp</translation>
    </message>
    <message>
        <source>下 一 页</source>
        <translation>PageDown</translation>
    </message>
    <message>
        <source>扫    描</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>恢    复</source>
        <translation>Recovery</translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation>Not connected to the network</translation>
    </message>
    <message>
        <source>密码错误!请重新连接!</source>
        <translation>Password error! Reconnet network</translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation>Server Connected</translation>
    </message>
    <message>
        <source>恢复失败!</source>
        <translation>Recovery Failed</translation>
    </message>
</context>
<context>
    <name>Launcher::WiFiPasswordDialog</name>
    <message>
        <source>取    消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>连    接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Please enter password!</translation>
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
