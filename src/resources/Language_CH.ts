<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>AgingDialog</name>
    <message>
        <source>停止检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未找到agepanel.Pob文件,无法检测!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AgingScreen</name>
    <message>
        <source>老化状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始老化检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;老化检测进行中，状态灯为&lt;span style=&quot;color:green&quot;&gt;绿色&lt;/span&gt;；未开始或正在停止时为&lt;span style=&quot;color:red&quot;&gt;红色&lt;/span&gt;。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;按钮显示“开始老化检测”时，按下开始老化检测。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;按钮显示“停止检测”时，按下开始停止，停止需要一段时间。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;“退出老化”停止所有检测并退出。&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;b&gt;tips:&lt;/b&gt;每次更换芯片时出仓停留&lt;b&gt;&lt;u&gt;10秒&lt;/u&gt;&lt;/b&gt;，请在此时间内取出或放入芯片，否则请等待下一次出仓。&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>顶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>尾</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出老化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定删除老化数据?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AnaDialog</name>
    <message>
        <source>检测项目:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>畜别:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前阶段：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>计时：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测取消中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号  :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>畜别  :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您确定要取消检测!？取消将作废盘片！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaseStyleDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaudrateDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口打开失败，请重试</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrateInfo</name>
    <message>
        <source>定标数据文件已损坏，其中的定标未被使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定标数据文件已损坏，其中的定标未被使用；原文件保存为%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationPagedDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有相关记录！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibriteChangeDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保    存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>如果修改定标系数，需要重新做质控检测!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChamberInOutAgingDialog</name>
    <message>
        <source>进出仓</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>进出仓状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;p&gt;绿色：检测进行中&lt;/p&gt;&lt;p&gt;红色：未开始或正在停止&lt;/p&gt;&lt;p&gt;黄色：错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0201&lt;/b&gt; 出仓时芯片无法释放&lt;/p&gt;&lt;p&gt;&lt;b&gt;0202&lt;/b&gt; 出仓时仓门状态错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0203&lt;/b&gt; 进仓时仓门状态错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0204&lt;/b&gt; 进仓时芯片无法锁定&lt;/p&gt;&lt;p&gt;&lt;b&gt;0205&lt;/b&gt; 进仓前升降电机在上方且无法降下&lt;/p&gt;&lt;/div&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止检测</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheckCancelDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测取消中,请等待</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheckCustomDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基础信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打    印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单    位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目语言</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备    注</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheckDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取    消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否提交补盘申请？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please contact %1 or your local distributor to apply for a replacement panel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The instrument is not connected, so the request cannot be submitted. Please contact %1 to apply for a replacement panel, and set up the network under Settings - Communication to submit next time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提交中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提交成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request was not submitted. Please contact %1 or your local distributor to apply for a replacement panel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheckResultDialog</name>
    <message>
        <source>打开舱门</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭舱门</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结果保存失败，请记录本次结果！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>演示用检测结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>生化检验报告单</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>姓名: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>病历号: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>性别: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>年龄: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>科室:   %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>病区: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样本类型: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>身份证号: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>盘片批号: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请重新采集样本检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请复测样本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样本异常，检测结果仅供参考，建议重新采样检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请重复检测该样本一次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告时间: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检验医师: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>审核医师: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本次检验结果仅对该样本负责</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出舱中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请取出盘片并关闭舱门</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>进舱中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请联系官微《拓维泽客户服务中心》</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请联系当地经销商或%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>危急值无法读取，请人工核对：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件运行异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0206  电机转速异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0214  光学窗口脏污，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>02081  血样加样量不足或样本中小凝块堵塞流道。请更换试剂盘并加入足量合格抗凝样本检测。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>02082  样本与稀释液加反。请更换试剂盘，正确加样后检测。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0209  稀释液加样不足。请查看加样枪并确保吸头插紧，更换试剂盘并加入足量稀释液进行检测。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0236  光源故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0231  样本严重溶血，请重新采血后检测。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0232  样本脂血程度较高，可以高速离心处理样本后吸取脂层以下合格的血浆复测，勿稀释样本。如重复报错，请选用其他方式检测。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0235  全血样本可能凝血或者血容积过高堵塞流道，建议离心成血清或者血浆进行检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输或超温储存（超过2-8℃）的情况。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0237  样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件运行异常，设备进舱后会自动重启，请重启后再试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告时间：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>岁</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>男</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>女</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>黄疸</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>溶血</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>脂血</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请清洁风扇过滤网</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未输入年龄，默认成人参考范围。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>姓       名：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>病  历  号：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>性       别：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>年       龄：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>科       室：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>病       区：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样本类型：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>盘片批号：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检验结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结果提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参考单位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送检时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检验时间：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印时间：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送 检 者：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检 验 者：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>审 核 者：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备    注：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注：本次检验结果仅对该样本负责</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>质控检验报告单</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>质控批号: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备    注：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>      &#x3000;        生化检验报告单</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>科室: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>盘片批号: %1-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检验项目       检验结果  提示  参考范围   单位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样本异常,检测结果仅供参考,建议重新采样检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检验项目           检验结果            单位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请确认是否使用了EDTA采血管？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请使用肝素锂采血管</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请确认是否使用了生理盐水？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请使用灭菌注射用水</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稀释液可能存在问题</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请使用合格的灭菌注射用水</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheckStart</name>
    <message>
        <source>当前硬件版本1不是最新版，为不影响使用，请前往“系统设置”→“设备信息”完成硬件1升级。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描器异常。外置扫描器请重新插拔扫描器，内置扫描器请重启设备；</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>故障码：0302</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>存储空间已满，检测结果无法保存，请联系售后服务</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安装目录无法写入，检测结果无法保存，请联系售后服务</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库已损坏，检测结果无法保存，请联系售后服务</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置文件已损坏，已恢复上次保存的设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置文件已损坏，以下设置已恢复默认值：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChkTypeSelectDialog</name>
    <message>
        <source>请选择要修改的试剂盒类型:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConsoleMaintenance</name>
    <message>
        <source>请插入U盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切换失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切换成功!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CriticalValueDialog</name>
    <message>
        <source>项目名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>低值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新    增</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删    除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保    存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称不能为空，请确认后重试！第%1行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目重复：%1（第%2页第%3行，第%4页第%5行）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认删除当前行</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatabaseDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导    出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删    除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请插入U盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已经存在，是否替换现有文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定删除?删除后无法恢复!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备将会重启</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateTimeSelectDialog</name>
    <message>
        <source>开始时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查    询</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateTimeSetDialog</name>
    <message>
        <source>日期:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保    存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期或时间设置失败，请检查后重试!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统日期及时间异常，请调整至当前日期、时间。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动同步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间已设置，但未能写入电池时钟，重启后可能需要重新设置!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DebugAgingDialog</name>
    <message>
        <source>电机老化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>进出舱老化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>曝光老化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下位机重启</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPI老化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整体老化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DebugDialog</name>
    <message>
        <source>设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DA设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>性能检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>暗电流</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出厂配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>硬件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>调试设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入“062”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告！该命令很危险</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电机控制：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>调速</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正转</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反转</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>力矩设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度控制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>调温</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止加热</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度手动校正</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度自动校正</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR电流</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DA调试：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定位数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取定位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>零点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>非零</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道1：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道2：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>强制采集</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>多路开关调试：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>曝光控制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定位曝光</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>强制曝光</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>延时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>孔位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>次数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>杂散光</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>线性范围</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>准确度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稳定性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重复性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度波动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网口测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>机器编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动调试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>比色皿</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测孔</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>对比孔</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>λ1波长</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>λ2波长</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>亚硝酸盐</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纯化水</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>试剂</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>吸光度线性范围</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>间隔时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试次数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>吸光度准确度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>十次开始检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单次开始检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稳定性2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>吸光度重复性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>声音测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据发送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据接收</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置机器编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置蓝牙名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道1暗电流</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道2暗电流</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>默认值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>绝对差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+12V电源阈值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-12V电源阈值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR阈值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>±12V和IR设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一键复制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更换进出舱架</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>进舱</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出舱</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中止检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置成功
编号为: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC地址一致</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC地址不一致</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网口测试通过！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网口测试未通过！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口测试未通过！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口测试通过！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无盘片!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校正成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校正失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定位曝光条件不满足</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有定位数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放入盘片，并关闭舱门</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无盘片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>转速未稳定在1200</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR电流调节超限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>零点，非零点不能满足条件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未采集到数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>延时初始值加200后不满足条件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>延时超限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>延时起始值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>延时终止值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>延时值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结果:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前第</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>吸光度结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相对偏差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已测试次数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>十次曝光</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单次曝光</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定仓门已进仓或者请选择比色皿</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择当前检测次数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>线性范围少于4个点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>十次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请更换比色皿</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceInfoDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新软件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新硬件1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新硬件2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>《隐私政策》</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备编号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>硬件版本1：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>硬件版本2：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日志：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器上次同步时间:%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请等待</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件未下载完，请稍后升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已经是最新程序!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络断开，请重新连接网络</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发现新版本,请更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在压缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在上传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>令牌：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogRebootTip</name>
    <message>
        <source>取    消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确    认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温馨提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您已开机超过24小时,设备将在倒计时结束后自动重启。如不想重启，请及时点击取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>倒计时:%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnginecodeDialog</name>
    <message>
        <source>请使用：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>盘片已过期,请更换盘片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>故障码：0212</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前软件版本不是最新版，为不影响使用，请前往“系统设置”→“设备信息”完成软件升级。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>演示二维码无法使用，请重新扫描</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请扫描铝箔袋上二维码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库无法读取,无法确认盘片是否使用过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>盘片二维码已使用过,请勿重复扫描</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>二维码信息有误,请重新扫描</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认复测：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定检测：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全血</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建议使用抗凝血浆、血清
溶血样本可能导致异常结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建议使用肝素锂抗凝管采血
采血后立即检测
无需添加稀释液
请勿使用溶血样本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仪器日期有误，请先设置日期和时间</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnglishTavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小写</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大写</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>符号</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HL7CheckDialog</name>
    <message>
        <source>男性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>女性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其他</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删    除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>病历号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>姓名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>性别</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出生日期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>科室</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>病区</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全血</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上一页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputLOTNODialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取    消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入批号:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputPasswordDialog</name>
    <message>
        <source>确    定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入密码:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>MainWindow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>生化检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>质控检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结果查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>账户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否退出程序并关机？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件发现新版本,请更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>硬件1发现新版本,请更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>硬件2发现新版本,请更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发现新版本,请更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>硬件1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>硬件2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请等待</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全血</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认进行质控检测？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>如做生化检测请返回主界面</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Net3GConfigureDialog</name>
    <message>
        <source>连    接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请等待</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已断开网络连接</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetworkSetDialog</name>
    <message>
        <source>无线局域网</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蜂窝网络</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NumberInputPanel</name>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NumberKeyBoardWidget</name>
    <message>
        <source>输入不能超出%1,请重新输入</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OfficeInterface</name>
    <message>
        <source>科室文件已损坏，已恢复默认科室</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>科室文件已损坏，已恢复默认科室；原文件保存为%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OfficesAddDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保    存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入新增科室名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已有&apos;%1&apos;科室</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入新增科室:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OfficesDelDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只有一个科室，不能删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定删除&apos;%1&apos;科室</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OfficesSelectDialog</name>
    <message>
        <source>全部</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OfficesSetDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>增加科室</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除科室</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperateSetDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>撕蓝膜提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>水盒盘提示</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrganizationCustomDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>医院名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手机号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>经销商公司名：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputChipDialog</name>
    <message>
        <source>下一步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出舱中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请将盘片放入机器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>进舱中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭舱门</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please contact your local distributor or the manufacturer&apos;s service.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PagedRowsDialog</name>
    <message>
        <source>保存中</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PanelScanDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请扫描盘片信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复测：%1
请扫描盘片信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消复测将无法校验上次检测结果。确认取消复测？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PanelTypeHelpDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不再提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上一步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跳    过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>否</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最新升级,无蓝膜版
请将样本加至三角孔,稀释液加至圆孔内即可上机检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>盘片是否已撕掉蓝色膜?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PassWordSettDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保    存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>现用密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认新密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>旧密码验证失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>两次输入的新密码不一致，请确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新旧密码不能相同</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新密码不能为空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatientInformationDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>姓    名：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*年    龄：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>岁</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*性    别：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>病 历 号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>科    室：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>病    区：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>身份证号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>带 * 为必填选项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取    消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>男性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>女性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其他</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入病人年龄</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入正确的年龄</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>超过18位！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未达到18位！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatientTypeSelectDialog</name>
    <message>
        <source>全    部</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>门    诊</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>门诊</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>住    院</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>住院</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PleaseWaitWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取    消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintCustomDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印测试页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动打印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示打印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不打印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>热敏报告单</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A4报告单</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A5报告单</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印中</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrivacyDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>我已阅读并同意《隐私政策》</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressBarSplashScreen</name>
    <message>
        <source>系统自检中...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectDialog</name>
    <message>
        <source>工程：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>离心过程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>进舱</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出舱</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>执行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>任务：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>任务名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>终点法</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速率法</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测孔位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>比对孔位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波长λ1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波长λ2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>终点种类</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>比较</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出厂结果=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出厂指数=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>终点阈值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>弹性范围</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无效项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选中项目名称无效，请删除该项目！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有任务或未选中任务,请先添加并选中任务！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无效名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程名为空，请输入正确的工程名称！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程名包含非法字符，请输入正确的工程名称！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程名长度超过限制，请输入正确的工程名称！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程内无有效项目，请添加相应的项目！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有一个或者多个同名项目！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加载工程失败：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程保存失败：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无效工程！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无有效工程，请载入或新建工程后再开始检测！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无项目！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无有效项目，请增加项目以进行检测！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上移</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下移</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>载入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正转</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反转</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电机转动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电机停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>转动方向</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正反转</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>转</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设定转速</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>延时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加减速</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>低速</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高速</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>慢加速时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快减速时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>慢加速</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标速度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>慢减速</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>暂停</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切换失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切换成功!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectSelectDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上一页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有工程文件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCChkTypeSelectDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上    传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择要查询的试剂盒类型:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有质控项目！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCDateTimeSelectDialog</name>
    <message>
        <source>开始时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查    询</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCResultDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打    印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>试剂盒类型: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCSelectLotDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择要查询的批号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有质控批号！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>肛肠科</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>心血管内科</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>急诊科</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ICU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>消化内科</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>肿瘤内科</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>神经内科</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>肿瘤外科</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>普外科</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>骨科</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>神经外科</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>产科</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>妇科</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>儿科</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>外科</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内科</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QualityControlParametersDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新增批号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询已有批号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RRSelectAgeDialog</name>
    <message>
        <source>成    人</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>儿    童</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RRSelectSexDialog</name>
    <message>
        <source>男    性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>女    性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其    他</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RRSetDialog</name>
    <message>
        <source>保    存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K+(血清)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K+(其他)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RangeSetDialog</name>
    <message>
        <source>保    存</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReferenceRangeInterface</name>
    <message>
        <source>参考范围文件已损坏，暂用默认参考范围</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参考范围文件已损坏，已恢复默认参考范围；原文件保存为%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemarksSetDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*该内容将显示在直连打印机A4/A5报告单右上角</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportCustomDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>医院名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>科    室</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultDialog</name>
    <message>
        <source>生化查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>质控查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据线上传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络上传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCP上传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报错查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据线端口写入失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未连接至目标网络!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultOutputDialog</name>
    <message>
        <source>打    印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上    传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>演示用检测结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>生化检验报告单</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>姓名: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>病历号: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>性别: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>年龄: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>科室:   %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>病区: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样本类型: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>身份证号: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>盘片批号: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告时间: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检验医师: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>审核医师: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本次检验结果仅对该样本负责</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>故障码: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告时间：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单位</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultTableDialog</name>
    <message>
        <source>姓名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>性别</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>年龄</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>病历号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>科室</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上    传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有相关记录！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>岁</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>男</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>女</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SampleTypeSelectDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全血</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>血清</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>血浆</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectControlTypeDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>非血清基质质控</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>血清基质质控</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectLotDialog</name>
    <message>
        <source>请选择要修改的批号:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectOfficeDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectPatientTypeDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>门    诊</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>住    院</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>门诊</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>住院</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectProjectDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectSexDialog</name>
    <message>
        <source>取    消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>女    性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>男    性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其    他</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectSwatchTypeDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全    血</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>血    清</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>血    浆</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全血</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>血清</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>血浆</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelfChk</name>
    <message>
        <source>温馨提示：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测到当前环境温度低于15℃，建议在15℃以上使用仪器，以保证控制系统的正常工作。请点击是以继续操作。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请联系当地经销商或</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>光学参数文件已损坏，请联系售后服务</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>光学参数无法读取，未进行光学自检</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请在工程界面重新保存光学参数</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetCompensateDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*医院名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*手机号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*经销商公司名：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请准确填写经销商公司名称，无经销商请填写“无”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请确认信息无误，以便货物正确送达</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提    交</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入信息！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetDebugDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电机启动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出  舱</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度校正</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电机停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>进  舱</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取定位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正向启动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LED测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反向启动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>强制曝光</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>范围:-9.00至9.00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电机速度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出厂值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>氙灯测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请关闭舱门!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请放入盘片!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请停止电机转动!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否进行温度校正?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校正成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校正失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>故障码：0214!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请启动电机!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电机异常!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>故障码：%1!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetLanguageDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingUserInfoDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开启权限管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑账户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入管理员密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码输入错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开启“账户管理”将开启设备登录权限功能，确认开启？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败，请确认后重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开启成功，重启后生效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭成功，重启后生效</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsPages</name>
    <message>
        <source>%1：请输入正确的数值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：低值不能高于高值</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsStyle</name>
    <message>
        <source>保存失败</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SexSelectDialog</name>
    <message>
        <source>全    部</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>男</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>女</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其    他</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其他</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShowUserInfoDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>账户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>权限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新    增</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删    除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编    辑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>管理员</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>普通用户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择有效数据后重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认删除当前行</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShutDownDialog</name>
    <message>
        <source>请关闭电源</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoundSetDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>静音</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示音</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按键音</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemSettingDialog</name>
    <message>
        <source>设备信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通    讯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>声音设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波特率设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 报告单 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 数据库 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>调    试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复出厂</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>权限管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LIS设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定标修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新定标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>触摸屏校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>危急值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>质控参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请等待</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请插入U盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数将恢复至出厂，是否恢复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将恢复至出厂设置，是否恢复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件打开失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件解析失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始进行屏幕校准？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数恢复失败</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TVXWiFiButton</name>
    <message>
        <source>已连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请等待</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安全</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开放</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>英文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小写</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大写</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestModeSetDialog</name>
    <message>
        <source>体检</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TipDialog</name>
    <message>
        <source>全血</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>02081 样本加样量不足或样本中小凝块堵塞流道。请根据引导完成报错分析。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>血清/血浆</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有残留</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择您使用的样本类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件运行异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0206  电机转速异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0214  光学窗口脏污。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0215  软件运行异常。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0216  软件运行异常。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件运行异常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>02082  样本与稀释液加反。请更换试剂盘，正确加样后检测。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>02133  仪器控温异常，仪器正常使用环境温度范围为10-30℃，若环境温度正常,请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0214  光学窗口脏污，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0240  稀释液可能受污染，请更换稀释液进行检测。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0250  试剂盘运输或储存期间温度失控导致试剂盘异常，如重复报错，请联系经销商。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输或超温储存（超过2-8℃）的情况。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0235  全血样本可能凝血或者血容积过高堵塞流道，建议离心成血清或者血浆进行检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>02134  仪器内部超温，需清理或更换仪器后部风扇防尘海绵。为方便操作，仪器将会自动关机，防尘海绵更换步骤请参照说明书。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>02081  血样加样量不足或样本中小凝块堵塞流道。请更换试剂盘并加入足量合格抗凝样本检测。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0209  稀释液加样不足。请查看加样枪并确保吸头插紧，更换试剂盘并加入足量稀释液进行检测。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0231  样本严重溶血，请重新采血后检测。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0232  样本脂血程度较高，可以高速离心处理样本后吸取脂层以下合格的血浆复测，勿稀释样本。如重复报错，请选用其他方式检测。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0236  光源故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请确认采血管抗凝剂是否错误。使用含EDTA成分采血管采血，会导致Ca、Mg、ALP项目出异常低值或不出值，K+异常高值。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稀释液使用错误。使用生理盐水做稀释液会导致K+、Na+、Cl-的检测结果出现异常高值，请更换合格的稀释液进行检测。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稀释液使用错误。不合格的稀释液如：自来水、矿泉水等会导致离子项目的检测结果出现异常高值，请更换合格的稀释液进行检测。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>光学窗口脏污，请清洁后重启仪器再用于样本检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0304 硬件故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>为保证分析仪的正常控温能力，请关闭仪器并按照说明书中的流程清理或更换仪器后部风扇上的防尘海绵。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0237  样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>02135  温度采集软件故障，请关闭电源后重新开机。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结果极度异常, 请尽快处理。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主动取消检测。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上一步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确  定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知的故障码：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TouchScreenTestDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>触摸屏校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>触摸存在偏移，请重新校准！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始进行屏幕校准？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TsCalibrateDialog</name>
    <message>
        <source>未检测到触摸屏，无法校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏幕校准失败，请重新校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请等待......</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放开后继续</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点取红色方块</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnitSetDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>英式单位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>国际单位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单位转换失败，单位未更改</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateInfoDialog</name>
    <message>
        <source>上一页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>否</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploadSelectDialog</name>
    <message>
        <source>数据线</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网    络</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据线端口写入失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未连接至目标网络！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未同意《隐私政策》无法将检测结果上传至服务器，是否同意《隐私政策》？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserRegistrationDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>管理员账户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>账户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入1~10位字符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入1~10位数字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保    存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>账户不能为空，请确认后重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码不能为空，请确认后重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>两次输入的密码不一致，请确认后重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该账户已存在，请确认后重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败，请确认后重试！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserVerificationDialog</name>
    <message>
        <source>账户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入1~10位数字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>登    录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>账户不能为空，请确认后重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码不能为空，请确认后重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>账户和密码不匹配，请确认后重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入管理员密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码输入错误</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WiFiConfigureDialog</name>
    <message>
        <source>扫    描</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请等待</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码错误!请重新连接!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已断开网络连接</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WiFiPasswordDialog</name>
    <message>
        <source>取    消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连    接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修    改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除网络</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WrongEntryLimiter</name>
    <message>
        <source>错误次数过多，请%1秒后再试</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>myMessageBox</name>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>否</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>myMessageBoxtwo</name>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>否</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>netlisdialog</name>
    <message>
        <source>连   接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动获取IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>成功连接至目标地址！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>断开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未连接至目标地址！ </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备未检测到可用IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入端口号!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入目标IP地址!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备IP格式不正确!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请稍候</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请等待</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标端口号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标地址或端口号不正确!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>netsetDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连    接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地MAC:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>年:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切    换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器IP：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请调试...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>queryDialog</name>
    <message>
        <source>姓    名:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>病 历 号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>年    龄:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>性    别:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>科    室:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>病    区:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查    询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>testLanguageCustomDialog</name>
    <message>
        <source>返    回</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>updateInterface</name>
    <message>
        <source>更新说明</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
