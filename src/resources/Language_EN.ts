<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AgingDialog</name>
    <message>
        <source>停止检测</source>
        <translation>Stop test</translation>
    </message>
    <message>
        <source>未找到agepanel.Pob文件,无法检测!</source>
        <translation>agepanel.Pob not found, cannot test!</translation>
    </message>
</context>
<context>
    <name>AgingScreen</name>
    <message>
        <source>老化状态</source>
        <translation>Aging state</translation>
    </message>
    <message>
        <source>错误信息</source>
        <translation>Errors</translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation>Delete data</translation>
    </message>
    <message>
        <source>开始老化检测</source>
        <translation>Start aging test</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;老化检测进行中，状态灯为&lt;span style=&quot;color:green&quot;&gt;绿色&lt;/span&gt;；未开始或正在停止时为&lt;span style=&quot;color:red&quot;&gt;红色&lt;/span&gt;。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;按钮显示“开始老化检测”时，按下开始老化检测。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;按钮显示“停止检测”时，按下开始停止，停止需要一段时间。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;“退出老化”停止所有检测并退出。&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;While the aging test runs the lamp is &lt;span style=&quot;color:green&quot;&gt;green&lt;/span&gt;; when it has not started or is stopping it is &lt;span style=&quot;color:red&quot;&gt;red&lt;/span&gt;.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;When the button shows &quot;Start aging test&quot;, press it to start the aging test.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;When the button shows &quot;Stop test&quot;, press it to stop; stopping takes a while.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&quot;Exit aging&quot; stops every test and leaves.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;b&gt;tips:&lt;/b&gt;每次更换芯片时出仓停留&lt;b&gt;&lt;u&gt;10秒&lt;/u&gt;&lt;/b&gt;，请在此时间内取出或放入芯片，否则请等待下一次出仓。&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;b&gt;tips:&lt;/b&gt;at each panel exchange the drawer stays out &lt;b&gt;&lt;u&gt;10 seconds&lt;/u&gt;&lt;/b&gt;: take the panel out or put it in within that time, otherwise wait for the next time the drawer comes out.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>顶</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>尾</source>
        <translation>End</translation>
    </message>
    <message>
        <source>退出老化</source>
        <translation>Exit aging</translation>
    </message>
    <message>
        <source>停止检测</source>
        <translation>Stop test</translation>
    </message>
    <message>
        <source>确定删除老化数据?</source>
        <translation>Delete the aging data?</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>Deleted!</translation>
    </message>
</context>
<context>
    <name>AnaDialog</name>
    <message>
        <source>检测项目:</source>
        <translation>Tests:</translation>
    </message>
    <message>
        <source>畜别:</source>
        <translation>Species:</translation>
    </message>
    <message>
        <source>检测中...</source>
        <translation>Testing...</translation>
    </message>
    <message>
        <source>工程名称：</source>
        <translation>Project:</translation>
    </message>
    <message>
        <source>当前阶段：</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>计时：</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>取消检测</source>
        <translation>Cancel test</translation>
    </message>
    <message>
        <source>检测取消中</source>
        <translation>Cancelling</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>编号  :</source>
        <translation>ID    :</translation>
    </message>
    <message>
        <source>畜别  :</source>
        <translation>Species:</translation>
    </message>
    <message>
        <source>您确定要取消检测!？取消将作废盘片！</source>
        <translation>Cancel the test? The panel will be void!</translation>
    </message>
</context>
<context>
    <name>BaseStyleDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>BaudrateDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>串口打开失败，请重试</source>
        <translation>Serial port could not be opened, please retry</translation>
    </message>
</context>
<context>
    <name>CalibrateInfo</name>
    <message>
        <source>定标数据文件已损坏，其中的定标未被使用</source>
        <translation>The calibration data file was damaged: its calibrations are not used.</translation>
    </message>
    <message>
        <source>定标数据文件已损坏，其中的定标未被使用；原文件保存为%1</source>
        <translation>The calibration data file was damaged: its calibrations are not used; the damaged file was kept as %1.</translation>
    </message>
</context>
<context>
    <name>CalibrationPagedDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>没有相关记录！</source>
        <translation>No matching records!</translation>
    </message>
</context>
<context>
    <name>CalibriteChangeDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>系数:</source>
        <translation>Factor:</translation>
    </message>
    <message>
        <source>如果修改定标系数，需要重新做质控检测!</source>
        <translation>Changed calibration factors call for a new QC test!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Saving failed</translation>
    </message>
</context>
<context>
    <name>ChamberInOutAgingDialog</name>
    <message>
        <source>进出仓</source>
        <translation>Drawer in/out</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Start test</translation>
    </message>
    <message>
        <source>进出仓状态</source>
        <translation>Drawer state</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;p&gt;绿色：检测进行中&lt;/p&gt;&lt;p&gt;红色：未开始或正在停止&lt;/p&gt;&lt;p&gt;黄色：错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0201&lt;/b&gt; 出仓时芯片无法释放&lt;/p&gt;&lt;p&gt;&lt;b&gt;0202&lt;/b&gt; 出仓时仓门状态错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0203&lt;/b&gt; 进仓时仓门状态错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0204&lt;/b&gt; 进仓时芯片无法锁定&lt;/p&gt;&lt;p&gt;&lt;b&gt;0205&lt;/b&gt; 进仓前升降电机在上方且无法降下&lt;/p&gt;&lt;/div&gt;</source>
        <translation>&lt;div style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;p&gt;Green: test running&lt;/p&gt;&lt;p&gt;Red: not started or stopping&lt;/p&gt;&lt;p&gt;Yellow: error&lt;/p&gt;&lt;p&gt;&lt;b&gt;0201&lt;/b&gt; the panel cannot be released when the drawer goes out&lt;/p&gt;&lt;p&gt;&lt;b&gt;0202&lt;/b&gt; wrong door state when out&lt;/p&gt;&lt;p&gt;&lt;b&gt;0203&lt;/b&gt; wrong door state when in&lt;/p&gt;&lt;p&gt;&lt;b&gt;0204&lt;/b&gt; the panel cannot be locked when the drawer goes in&lt;/p&gt;&lt;p&gt;&lt;b&gt;0205&lt;/b&gt; the lift motor is up before the drawer goes in and cannot be lowered&lt;/p&gt;&lt;/div&gt;</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>停止检测</source>
        <translation>Stop test</translation>
    </message>
</context>
<context>
    <name>CheckCancelDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>检测取消中,请等待</source>
        <translation>Cancelling the analysis, please wait</translation>
    </message>
</context>
<context>
    <name>CheckCustomDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>基础信息</source>
        <translation>Basic Info</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Ref. Range</translation>
    </message>
    <message>
        <source>打    印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>单    位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>项目语言</source>
        <translation>Item Language</translation>
    </message>
    <message>
        <source>备    注</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>CheckDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>取    消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>检测中...</source>
        <translation>Analysing …</translation>
    </message>
    <message>
        <source>是否提交补盘申请？</source>
        <translation>To submit the Rotor Replacing?</translation>
    </message>
    <message>
        <source>Please contact %1 or your local distributor to apply for a replacement panel.</source>
        <translation>Please contact %1 or your local distributor to apply for a replacement panel.</translation>
    </message>
    <message>
        <source>The instrument is not connected, so the request cannot be submitted. Please contact %1 to apply for a replacement panel, and set up the network under Settings - Communication to submit next time.</source>
        <translation>The instrument is not connected, so the request cannot be submitted. Please contact %1 to apply for a replacement panel, and set up the network under Settings - Communication to submit next time.</translation>
    </message>
    <message>
        <source>提交中</source>
        <translation>Uploading</translation>
    </message>
    <message>
        <source>提交成功！</source>
        <translation>Upload completed!</translation>
    </message>
    <message>
        <source>The request was not submitted. Please contact %1 or your local distributor to apply for a replacement panel.</source>
        <translation>The request was not submitted. Please contact %1 or your local distributor to apply for a replacement panel.</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>Cancel Analysis?</translation>
    </message>
</context>
<context>
    <name>CheckResultDialog</name>
    <message>
        <source>打开舱门</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>关闭舱门</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>结果保存失败，请记录本次结果！</source>
        <translation>Saving the result failed, please write the result down!</translation>
    </message>
    <message>
        <source>演示用检测结果</source>
        <translation>Demo result</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>生化检验报告单</source>
        <translation>Biochemistry Report</translation>
    </message>
    <message>
        <source>姓名: %1</source>
        <translation>Name: %1</translation>
    </message>
    <message>
        <source>病历号: %1</source>
        <translation>Patient ID: %1</translation>
    </message>
    <message>
        <source>性别: %1</source>
        <translation>Gender: %1</translation>
    </message>
    <message>
        <source>年龄: %1</source>
        <translation>Age: %1</translation>
    </message>
    <message>
        <source>科室:   %1</source>
        <translation>Department:   %1</translation>
    </message>
    <message>
        <source>病区: %1</source>
        <translation>Patient Area: %1</translation>
    </message>
    <message>
        <source>样本类型: %1</source>
        <translation>Sample type: %1</translation>
    </message>
    <message>
        <source>身份证号: %1</source>
        <translation>ID card: %1</translation>
    </message>
    <message>
        <source>盘片批号: %1</source>
        <translation>Lot: %1</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Flag</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>请重新采集样本检测</source>
        <translation>Please collect a new sample and test again</translation>
    </message>
    <message>
        <source>请复测样本</source>
        <translation>Please retest the sample</translation>
    </message>
    <message>
        <source>样本异常，检测结果仅供参考，建议重新采样检测</source>
        <translation>Abnormal sample, results for reference only, please test a new sample</translation>
    </message>
    <message>
        <source>请重复检测该样本一次</source>
        <translation>Please measure this sample once more</translation>
    </message>
    <message>
        <source>报告时间: %1</source>
        <translation>Report time: %1</translation>
    </message>
    <message>
        <source>检验医师: </source>
        <translation>Tested by: </translation>
    </message>
    <message>
        <source>审核医师: </source>
        <translation>Reviewed by: </translation>
    </message>
    <message>
        <source>本次检验结果仅对该样本负责</source>
        <translation>The results apply only to this sample</translation>
    </message>
    <message>
        <source>出舱中...</source>
        <translation>Opening Drawer…</translation>
    </message>
    <message>
        <source>请取出盘片并关闭舱门</source>
        <translation>Take out the rotor and close the drawer</translation>
    </message>
    <message>
        <source>进舱中...</source>
        <translation>Closing Drawer…</translation>
    </message>
    <message>
        <source>请联系官微《拓维泽客户服务中心》</source>
        <translation>请联系官微《拓维泽客户服务中心》</translation>
    </message>
    <message>
        <source>请联系当地经销商或%1</source>
        <translation>Please contact your local distributor or %1</translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>Error code: %1</translation>
    </message>
    <message>
        <source>危急值无法读取，请人工核对：%1</source>
        <translation>Critical values cannot be read, please check by hand: %1</translation>
    </message>
    <message>
        <source>软件运行异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Software error. Restart the analyzer before testing samples. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Rotor error, please test with a new rotor. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>0206  电机转速异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0206  Motor speed error. Restart the analyzer before testing samples. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0214  Optical window dirty. Restart the analyzer before testing samples. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>02081  血样加样量不足或样本中小凝块堵塞流道。请更换试剂盘并加入足量合格抗凝样本检测。</source>
        <translation>02081  Too little sample, or a small clot blocks the channel. Use a new rotor with enough suitable anticoagulated sample.</translation>
    </message>
    <message>
        <source>02082  样本与稀释液加反。请更换试剂盘，正确加样后检测。</source>
        <translation>02082  Sample and diluent were swapped. Use a new rotor and load it correctly.</translation>
    </message>
    <message>
        <source>0209  稀释液加样不足。请查看加样枪并确保吸头插紧，更换试剂盘并加入足量稀释液进行检测。</source>
        <translation>0209  Too little diluent. Check the pipette and tip fit, then use a new rotor with enough diluent.</translation>
    </message>
    <message>
        <source>0236  光源故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0236  Light source fault. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>0231  样本严重溶血，请重新采血后检测。</source>
        <translation>0231  Severe hemolysis, please draw a new sample and test.</translation>
    </message>
    <message>
        <source>0232  样本脂血程度较高，可以高速离心处理样本后吸取脂层以下合格的血浆复测，勿稀释样本。如重复报错，请选用其他方式检测。</source>
        <translation>0232  Strong lipemia. Centrifuge at high speed and retest the clear plasma below the lipid layer; do not dilute. If the error repeats, use another method.</translation>
    </message>
    <message>
        <source>0235  全血样本可能凝血或者血容积过高堵塞流道，建议离心成血清或者血浆进行检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0235  The whole blood may be clotted or its hematocrit too high. Centrifuge to serum or plasma and test. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输或超温储存（超过2-8℃）的情况。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Rotor error, please test with a new rotor. Check that rotors were not shipped or stored above 2-8 °C. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>Too much diluent. Mind the diluent volume and test again. If it repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>0237  样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>0237  An abnormal sample affects the ammonia result. Dilute a severely icteric plasma sample 1:1 and retest (never dilute whole blood).</translation>
    </message>
    <message>
        <source>软件运行异常，设备进舱后会自动重启，请重启后再试。</source>
        <translation>软件运行异常，设备进舱后会自动重启，请重启后再试。</translation>
    </message>
    <message>
        <source>报告时间：%1</source>
        <translation>Report time: %1</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>天</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>男</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>女</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>黄疸</source>
        <translation>icterus</translation>
    </message>
    <message>
        <source>溶血</source>
        <translation>hemolysis</translation>
    </message>
    <message>
        <source>脂血</source>
        <translation>lipemia</translation>
    </message>
    <message>
        <source>请清洁风扇过滤网</source>
        <translation>Please clean the fan filter</translation>
    </message>
    <message>
        <source>未输入年龄，默认成人参考范围。</source>
        <translation>No age entered; adult reference ranges used.</translation>
    </message>
    <message>
        <source>样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>An abnormal sample affects the ammonia result. Dilute a severely icteric plasma sample 1:1 and retest (never dilute whole blood).</translation>
    </message>
    <message>
        <source>姓       名：%1</source>
        <translation>Name: %1</translation>
    </message>
    <message>
        <source>病  历  号：%1</source>
        <translation>Patient ID: %1</translation>
    </message>
    <message>
        <source>性       别：%1</source>
        <translation>Gender: %1</translation>
    </message>
    <message>
        <source>年       龄：%1</source>
        <translation>Age: %1</translation>
    </message>
    <message>
        <source>科       室：%1</source>
        <translation>Department: %1</translation>
    </message>
    <message>
        <source>病       区：%1</source>
        <translation>Patient Area: %1</translation>
    </message>
    <message>
        <source>样本类型：%1</source>
        <translation>Sample type: %1</translation>
    </message>
    <message>
        <source>盘片批号：%1</source>
        <translation>Lot: %1</translation>
    </message>
    <message>
        <source>检验结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>结果提示</source>
        <translation>Flag</translation>
    </message>
    <message>
        <source>参考单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>送检时间：</source>
        <translation>Submitted: </translation>
    </message>
    <message>
        <source>检验时间：%1</source>
        <translation>Tested: %1</translation>
    </message>
    <message>
        <source>打印时间：%1</source>
        <translation>Printed: %1</translation>
    </message>
    <message>
        <source>送 检 者：</source>
        <translation>Submitted by: </translation>
    </message>
    <message>
        <source>检 验 者：</source>
        <translation>Tested by: </translation>
    </message>
    <message>
        <source>审 核 者：</source>
        <translation>Reviewed by: </translation>
    </message>
    <message>
        <source>备    注：%1</source>
        <translation>Remark: %1</translation>
    </message>
    <message>
        <source>注：本次检验结果仅对该样本负责</source>
        <translation>Note: the results apply only to this sample</translation>
    </message>
    <message>
        <source>质控检验报告单</source>
        <translation>QC Report</translation>
    </message>
    <message>
        <source>质控批号: %1</source>
        <translation>QC lot: %1</translation>
    </message>
    <message>
        <source>备    注：</source>
        <translation>Remark: </translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>Print the result report?</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>No printer connected!</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>Printing failed, please check the printer!</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>      &#x3000;        生化检验报告单</source>
        <translation>      Biochemistry Report</translation>
    </message>
    <message>
        <source>科室: %1</source>
        <translation>Department: %1</translation>
    </message>
    <message>
        <source>盘片批号: %1-</source>
        <translation>Lot: %1-</translation>
    </message>
    <message>
        <source>检验项目       检验结果  提示  参考范围   单位</source>
        <translation>Item           Result    Flag  Range      Unit</translation>
    </message>
    <message>
        <source>样本异常,检测结果仅供参考,建议重新采样检测</source>
        <translation>Abnormal sample, results for reference only, please test a new sample</translation>
    </message>
    <message>
        <source>检验项目           检验结果            单位</source>
        <translation>Item               Result              Unit</translation>
    </message>
    <message>
        <source>请确认是否使用了EDTA采血管？</source>
        <translation>Were EDTA tubes used?</translation>
    </message>
    <message>
        <source>请使用肝素锂采血管</source>
        <translation>Please use lithium-heparin tubes</translation>
    </message>
    <message>
        <source>请确认是否使用了生理盐水？</source>
        <translation>Was saline used as diluent?</translation>
    </message>
    <message>
        <source>请使用灭菌注射用水</source>
        <translation>Please use sterile water for injection</translation>
    </message>
    <message>
        <source>稀释液可能存在问题</source>
        <translation>The diluent may be faulty</translation>
    </message>
    <message>
        <source>请使用合格的灭菌注射用水</source>
        <translation>Please use proper sterile water for injection</translation>
    </message>
</context>
<context>
    <name>CheckStart</name>
    <message>
        <source>当前硬件版本1不是最新版，为不影响使用，请前往“系统设置”→“设备信息”完成硬件1升级。</source>
        <translation>New Hardware is founded. It is suggested to upload for better function by pressing &quot;Settings&quot; → &quot;Analyzer&quot; -&quot;Update&quot;</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>Please replenish thermal printing paper!</translation>
    </message>
    <message>
        <source>扫描器异常。外置扫描器请重新插拔扫描器，内置扫描器请重启设备；</source>
        <translation>The scanner is abnormal. If it is an external scanner, please re-insert it. if it is a built-in scanner, please restart the device</translation>
    </message>
    <message>
        <source>故障码：0302</source>
        <translation>Error code: 0302</translation>
    </message>
    <message>
        <source>存储空间已满，检测结果无法保存，请联系售后服务</source>
        <translation>No space left on the storage: results cannot be saved. Please contact service.</translation>
    </message>
    <message>
        <source>安装目录无法写入，检测结果无法保存，请联系售后服务</source>
        <translation>The installation folder cannot be written: results cannot be saved. Please contact service.</translation>
    </message>
    <message>
        <source>数据库已损坏，检测结果无法保存，请联系售后服务</source>
        <translation>The result database is damaged: results cannot be saved. Please contact service.</translation>
    </message>
    <message>
        <source>设置文件已损坏，已恢复上次保存的设置</source>
        <translation>The settings file was damaged: the last saved settings were restored.</translation>
    </message>
    <message>
        <source>设置文件已损坏，以下设置已恢复默认值：%1</source>
        <translation>The settings file was damaged: these settings are back to their defaults: %1</translation>
    </message>
</context>
<context>
    <name>ChkTypeSelectDialog</name>
    <message>
        <source>请选择要修改的试剂盒类型:</source>
        <translation>Choose the panel type to change:</translation>
    </message>
</context>
<context>
    <name>ConsoleMaintenance</name>
    <message>
        <source>请插入U盘</source>
        <translation>Please insert flash disk</translation>
    </message>
    <message>
        <source>复制失败</source>
        <translation>Copy failed</translation>
    </message>
    <message>
        <source>复制成功</source>
        <translation>Copied successfully</translation>
    </message>
    <message>
        <source>删除失败!</source>
        <translation>Delete failed!</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>Deleted!</translation>
    </message>
    <message>
        <source>切换失败!</source>
        <translation>Switch failed!</translation>
    </message>
    <message>
        <source>切换成功!</source>
        <translation>Switched!</translation>
    </message>
</context>
<context>
    <name>CriticalValueDialog</name>
    <message>
        <source>项目名称</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>低值</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>高值</source>
        <translation>High</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>新    增</source>
        <translation>New</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>项目名称不能为空，请确认后重试！第%1行</source>
        <translation>Row %1: the item must not be empty!</translation>
    </message>
    <message>
        <source>项目重复：%1（第%2页第%3行，第%4页第%5行）</source>
        <translation>%1 twice: page %2 row %3, page %4 row %5</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Saving failed</translation>
    </message>
    <message>
        <source>确认删除当前行</source>
        <translation>Delete the current row?</translation>
    </message>
</context>
<context>
    <name>DatabaseDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>导    出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>请插入U盘</source>
        <translation>Please insert flash disk</translation>
    </message>
    <message>
        <source>文件已经存在，是否替换现有文件</source>
        <translation>Do you want to replace an existing file?</translation>
    </message>
    <message>
        <source>保存中</source>
        <translation>Saving</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Save failed!</translation>
    </message>
    <message>
        <source>确定删除?删除后无法恢复!</source>
        <translation>Really delete? Unable to recover after deletion!</translation>
    </message>
    <message>
        <source>设备将会重启</source>
        <translation>The device will restart</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>successfully deleted</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Delete failed</translation>
    </message>
</context>
<context>
    <name>DateTimeSelectDialog</name>
    <message>
        <source>开始时间:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>End time:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>Query</translation>
    </message>
</context>
<context>
    <name>DateTimeSetDialog</name>
    <message>
        <source>日期:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>时</source>
        <translation>h</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>日期或时间设置失败，请检查后重试!</source>
        <translation>Date or time not set, please check and try again!</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Saved!</translation>
    </message>
    <message>
        <source>系统日期及时间异常，请调整至当前日期、时间。</source>
        <translation>The system date and time are wrong, please set the current date and time.</translation>
    </message>
    <message>
        <source>自动同步</source>
        <translation>Auto sync</translation>
    </message>
    <message>
        <source>时间已设置，但未能写入电池时钟，重启后可能需要重新设置!</source>
        <translation>Time set, but the battery clock could not be written; it may need setting again after a restart!</translation>
    </message>
</context>
<context>
    <name>DebugAgingDialog</name>
    <message>
        <source>电机老化</source>
        <translation>Motor aging</translation>
    </message>
    <message>
        <source>进出舱老化</source>
        <translation>Drawer aging</translation>
    </message>
    <message>
        <source>曝光老化</source>
        <translation>Exposure aging</translation>
    </message>
    <message>
        <source>下位机重启</source>
        <translation>Board restart</translation>
    </message>
    <message>
        <source>SPI老化</source>
        <translation>SPI aging</translation>
    </message>
    <message>
        <source>整体老化</source>
        <translation>Whole aging</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>DebugDialog</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>DA设置</source>
        <translation>DA</translation>
    </message>
    <message>
        <source>图像显示</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>性能检测</source>
        <translation>Tests</translation>
    </message>
    <message>
        <source>暗电流</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>出厂配置</source>
        <translation>Factory</translation>
    </message>
    <message>
        <source>硬件</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>调试设置</source>
        <translation>Engineering</translation>
    </message>
    <message>
        <source>请输入“062”</source>
        <translation>Enter &quot;062&quot;</translation>
    </message>
    <message>
        <source>警告！该命令很危险</source>
        <translation>Warning! This command is dangerous</translation>
    </message>
    <message>
        <source>电机控制：</source>
        <translation>Motor:</translation>
    </message>
    <message>
        <source>调速</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>正转</source>
        <translation>CW</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>CCW</translation>
    </message>
    <message>
        <source>力矩设置</source>
        <translation>Torque</translation>
    </message>
    <message>
        <source>温度控制</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>调温</source>
        <translation>Set temp.</translation>
    </message>
    <message>
        <source>停止加热</source>
        <translation>Heater off</translation>
    </message>
    <message>
        <source>温度手动校正</source>
        <translation>Manual adjust</translation>
    </message>
    <message>
        <source>温度自动校正</source>
        <translation>Auto adjust</translation>
    </message>
    <message>
        <source>IR电流</source>
        <translation>IR current</translation>
    </message>
    <message>
        <source>DA调试：</source>
        <translation>DA levels:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>定位数据</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>读取定位</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>零点</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>非零</source>
        <translation>Non-zero</translation>
    </message>
    <message>
        <source>通道1：</source>
        <translation>Ch. 1:</translation>
    </message>
    <message>
        <source>通道2：</source>
        <translation>Ch. 2:</translation>
    </message>
    <message>
        <source>强制采集</source>
        <translation>Collect</translation>
    </message>
    <message>
        <source>获取数据</source>
        <translation>Get data</translation>
    </message>
    <message>
        <source>多路开关调试：</source>
        <translation>Multiplexer:</translation>
    </message>
    <message>
        <source>曝光控制</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>定位曝光</source>
        <translation>Positioned</translation>
    </message>
    <message>
        <source>强制曝光</source>
        <translation>Forced</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>孔位</source>
        <translation>Hole</translation>
    </message>
    <message>
        <source>次数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>杂散光</source>
        <translation>Stray light</translation>
    </message>
    <message>
        <source>线性范围</source>
        <translation>Linearity</translation>
    </message>
    <message>
        <source>准确度</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <source>稳定性</source>
        <translation>Stability</translation>
    </message>
    <message>
        <source>重复性</source>
        <translation>Repeatability</translation>
    </message>
    <message>
        <source>温度波动</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>串口测试</source>
        <translation>Serial test</translation>
    </message>
    <message>
        <source>网口测试</source>
        <translation>Ethernet test</translation>
    </message>
    <message>
        <source>MAC设置</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>机器编号</source>
        <translation>Machine ID</translation>
    </message>
    <message>
        <source>自动调试</source>
        <translation>Auto setup</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>比色皿</source>
        <translation>Cuvette</translation>
    </message>
    <message>
        <source>检测孔</source>
        <translation>Test hole</translation>
    </message>
    <message>
        <source>对比孔</source>
        <translation>Ref. hole</translation>
    </message>
    <message>
        <source>λ1波长</source>
        <translation>λ1</translation>
    </message>
    <message>
        <source>λ2波长</source>
        <translation>λ2</translation>
    </message>
    <message>
        <source>亚硝酸盐</source>
        <translation>Nitrite</translation>
    </message>
    <message>
        <source>纯化水</source>
        <translation>Purified water</translation>
    </message>
    <message>
        <source>试剂</source>
        <translation>Reagent</translation>
    </message>
    <message>
        <source>吸光度线性范围</source>
        <translation>Absorbance linearity</translation>
    </message>
    <message>
        <source>间隔时间</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>测试次数</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>吸光度准确度</source>
        <translation>Absorbance accuracy</translation>
    </message>
    <message>
        <source>十次开始检测</source>
        <translation>Ten runs</translation>
    </message>
    <message>
        <source>单次开始检测</source>
        <translation>One run</translation>
    </message>
    <message>
        <source>稳定性2</source>
        <translation>Stability 2</translation>
    </message>
    <message>
        <source>吸光度重复性</source>
        <translation>Absorbance repeatability</translation>
    </message>
    <message>
        <source>温度测试</source>
        <translation>Temp. test</translation>
    </message>
    <message>
        <source>声音测试</source>
        <translation>Sound test</translation>
    </message>
    <message>
        <source>数据发送</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>数据接收</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>设置机器编号</source>
        <translation>Set machine ID</translation>
    </message>
    <message>
        <source>设置编号</source>
        <translation>Set ID</translation>
    </message>
    <message>
        <source>设置蓝牙名称</source>
        <translation>Set Bluetooth name</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>保存配置</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>通道1暗电流</source>
        <translation>Channel 1 dark</translation>
    </message>
    <message>
        <source>通道2暗电流</source>
        <translation>Channel 2 dark</translation>
    </message>
    <message>
        <source>采集值</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>默认值</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>绝对差</source>
        <translation>Diff.</translation>
    </message>
    <message>
        <source>+12V电源阈值</source>
        <translation>+12V limit</translation>
    </message>
    <message>
        <source>-12V电源阈值</source>
        <translation>-12V limit</translation>
    </message>
    <message>
        <source>IR阈值</source>
        <translation>IR limit</translation>
    </message>
    <message>
        <source>±12V和IR设置</source>
        <translation>±12V and IR</translation>
    </message>
    <message>
        <source>一键复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>更换进出舱架</source>
        <translation>Carriage</translation>
    </message>
    <message>
        <source>进舱</source>
        <translation>Drawer in</translation>
    </message>
    <message>
        <source>出舱</source>
        <translation>Drawer out</translation>
    </message>
    <message>
        <source>中止检测</source>
        <translation>Stop test</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>设置成功
编号为: %1</source>
        <translation>Done
ID: %1</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>MAC地址一致</source>
        <translation>MAC addresses equal</translation>
    </message>
    <message>
        <source>MAC地址不一致</source>
        <translation>MAC addresses differ</translation>
    </message>
    <message>
        <source>网口测试通过！</source>
        <translation>Ethernet test passed!</translation>
    </message>
    <message>
        <source>网口测试未通过！</source>
        <translation>Ethernet test failed!</translation>
    </message>
    <message>
        <source>串口测试未通过！</source>
        <translation>Serial test failed!</translation>
    </message>
    <message>
        <source>串口测试通过！</source>
        <translation>Serial test passed!</translation>
    </message>
    <message>
        <source>无盘片!</source>
        <translation>No panel!</translation>
    </message>
    <message>
        <source>校正成功</source>
        <translation>Adjusted</translation>
    </message>
    <message>
        <source>校正失败</source>
        <translation>Adjustment failed</translation>
    </message>
    <message>
        <source>定位曝光条件不满足</source>
        <translation>Positioned exposure conditions not met</translation>
    </message>
    <message>
        <source>没有定位数据</source>
        <translation>No positioning data</translation>
    </message>
    <message>
        <source>放入盘片，并关闭舱门</source>
        <translation>Insert a disc and close the drawer</translation>
    </message>
    <message>
        <source>无盘片</source>
        <translation>No disc</translation>
    </message>
    <message>
        <source>转速未稳定在1200</source>
        <translation>Speed did not settle at 1200</translation>
    </message>
    <message>
        <source>IR电流调节超限</source>
        <translation>IR level out of adjustment range</translation>
    </message>
    <message>
        <source>零点，非零点不能满足条件</source>
        <translation>Zero and non-zero points do not meet the condition</translation>
    </message>
    <message>
        <source>未采集到数据</source>
        <translation>No data collected</translation>
    </message>
    <message>
        <source>延时初始值加200后不满足条件</source>
        <translation>Condition not met at start delay + 200</translation>
    </message>
    <message>
        <source>延时超限</source>
        <translation>Delay out of range</translation>
    </message>
    <message>
        <source>延时起始值</source>
        <translation>Delay start</translation>
    </message>
    <message>
        <source>延时终止值</source>
        <translation>Delay end</translation>
    </message>
    <message>
        <source>延时值</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>结果:</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>当前第</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>次</source>
        <translation>now</translation>
    </message>
    <message>
        <source>吸光度结果</source>
        <translation>Absorbance</translation>
    </message>
    <message>
        <source>相对偏差</source>
        <translation>Rel. deviation</translation>
    </message>
    <message>
        <source>已测试次数：</source>
        <translation>Tests done:</translation>
    </message>
    <message>
        <source>十次曝光</source>
        <translation>Ten flashes</translation>
    </message>
    <message>
        <source>单次曝光</source>
        <translation>Single flash</translation>
    </message>
    <message>
        <source>确定仓门已进仓或者请选择比色皿</source>
        <translation>Make sure the drawer is in, or choose the cuvette</translation>
    </message>
    <message>
        <source>请选择当前检测次数</source>
        <translation>Choose the current point</translation>
    </message>
    <message>
        <source>线性范围少于4个点</source>
        <translation>The linear range has fewer than 4 points</translation>
    </message>
    <message>
        <source>十次</source>
        <translation>Ten </translation>
    </message>
    <message>
        <source>单次</source>
        <translation>Single </translation>
    </message>
    <message>
        <source>请更换比色皿</source>
        <translation>Change the cuvette</translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation>Saving failed!</translation>
    </message>
</context>
<context>
    <name>DeviceInfoDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>更新软件</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>更新硬件1</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>更新硬件2</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>《隐私政策》</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>设备编号：</source>
        <translation>Serial Number:</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Software version:</translation>
    </message>
    <message>
        <source>硬件版本1：</source>
        <translation>Hardware1:</translation>
    </message>
    <message>
        <source>硬件版本2：</source>
        <translation>Hardware2:</translation>
    </message>
    <message>
        <source>日志：</source>
        <translation>Log:</translation>
    </message>
    <message>
        <source>服务器上次同步时间:%1</source>
        <translation>Last server synchronisation: %1</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>Please set up the network on the Communication screen</translation>
    </message>
    <message>
        <source>升级文件未下载完，请稍后升级</source>
        <translation>The update is still downloading. Update later</translation>
    </message>
    <message>
        <source>已经是最新程序!</source>
        <translation>Already the latest version!</translation>
    </message>
    <message>
        <source>网络断开，请重新连接网络</source>
        <translation>Network disconnected. Please reconnect</translation>
    </message>
    <message>
        <source>发现新版本,请更新</source>
        <translation>New version found. Update now</translation>
    </message>
    <message>
        <source>更新成功!</source>
        <translation>Updated successfully!</translation>
    </message>
    <message>
        <source>更新失败!</source>
        <translation>Update failed!</translation>
    </message>
    <message>
        <source>正在压缩</source>
        <translation>Compressing</translation>
    </message>
    <message>
        <source>正在上传</source>
        <translation>Uploading</translation>
    </message>
    <message>
        <source>上传失败!</source>
        <translation>Upload failed!</translation>
    </message>
    <message>
        <source>上传成功!</source>
        <translation>Upload completed!</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>Upload timed out!</translation>
    </message>
    <message>
        <source>令牌：%1</source>
        <translation>Token: %1</translation>
    </message>
</context>
<context>
    <name>DialogRebootTip</name>
    <message>
        <source>取    消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确    认</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>温馨提示</source>
        <translation>Friendly Reminder</translation>
    </message>
    <message>
        <source>您已开机超过24小时,设备将在倒计时结束后自动重启。如不想重启，请及时点击取消</source>
        <translation>The instrument has been on for more than 24 hours and restarts when the countdown ends. Press Cancel to keep it running</translation>
    </message>
    <message>
        <source>倒计时:%1</source>
        <translation>countdown:%1</translation>
    </message>
</context>
<context>
    <name>EnginecodeDialog</name>
    <message>
        <source>请使用：%1</source>
        <translation>Please use: %1</translation>
    </message>
    <message>
        <source>盘片已过期,请更换盘片</source>
        <translation>Expired, load new disc</translation>
    </message>
    <message>
        <source>故障码：0212</source>
        <translation>Error code: 0212</translation>
    </message>
    <message>
        <source>当前软件版本不是最新版，为不影响使用，请前往“系统设置”→“设备信息”完成软件升级。</source>
        <translation>New software is available. Please update it under Settings - Analyzer - Update.</translation>
    </message>
    <message>
        <source>演示二维码无法使用，请重新扫描</source>
        <translation>Demo QR code is not available Rescan</translation>
    </message>
    <message>
        <source>请扫描铝箔袋上二维码</source>
        <translation>Please scan the QR code</translation>
    </message>
    <message>
        <source>数据库无法读取,无法确认盘片是否使用过</source>
        <translation>The database cannot be read; cannot confirm whether the rotor was used</translation>
    </message>
    <message>
        <source>盘片二维码已使用过,请勿重复扫描</source>
        <translation>QR code cannot be reused</translation>
    </message>
    <message>
        <source>二维码信息有误,请重新扫描</source>
        <translation>QR code information error, Rescan</translation>
    </message>
    <message>
        <source>确认复测：</source>
        <translation>Confirm retest: </translation>
    </message>
    <message>
        <source>确定检测：</source>
        <translation>Check reagent disc is: </translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Whole Blood</translation>
    </message>
    <message>
        <source>建议使用抗凝血浆、血清
溶血样本可能导致异常结果</source>
        <translation>Serum or plasma samples are recommended for the test
Haemolysed samples may cause abnormal results</translation>
    </message>
    <message>
        <source>建议使用肝素锂抗凝管采血
采血后立即检测
无需添加稀释液
请勿使用溶血样本</source>
        <translation>Collect in lithium-heparin tubes
Test at once after collection
No diluent needed
Do not use haemolysed samples</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>Comprehensive Panel</translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation>Liver Panel</translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation>Kidney Panel</translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation>Liver-Kidney Panel</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>Demo Kit</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>Electrolyte Panel</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>Cardiac Enzyme Panel</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>Glucose-Lipid Panel</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>Emergency Panel</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>Cardiac Glucose-Lipid Panel</translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation>Lyophilized Liver Panel</translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation>Lyophilized Kidney Panel</translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation>Lyophilized Electrolyte Panel</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>Lyophilized Emergency Panel</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>Cardiovascular Risk Panel</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>Lyophilized Cardiovascular Risk Panel</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>Comprehensive 20 Panel</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>Lyophilized Glucose-Lipid Panel</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>Lyophilized Comprehensive Panel</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>Lyophilized Liver-Kidney Panel</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>Gout Panel</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>Health Check Panel</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>Pancreas Panel</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>Ammonia Panel</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>Pre-operative Panel</translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation>Hepatobiliary Panel</translation>
    </message>
    <message>
        <source>仪器日期有误，请先设置日期和时间</source>
        <translation>The instrument&apos;s date is wrong. Please set the date and time first.</translation>
    </message>
</context>
<context>
    <name>EnglishTavrinPinyin</name>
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
        <source>大写</source>
        <translation>Capital</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>符号</source>
        <translation>Sign</translation>
    </message>
</context>
<context>
    <name>HL7CheckDialog</name>
    <message>
        <source>男性</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>女性</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>病历号</source>
        <translation>Patient ID</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>性别</source>
        <translation>Gender</translation>
    </message>
    <message>
        <source>出生日期</source>
        <translation>Date of Birth</translation>
    </message>
    <message>
        <source>科室</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>病区</source>
        <translation>Patient Area</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Whole Blood</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>InputLOTNODialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>取    消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>Cancel Analysis?</translation>
    </message>
    <message>
        <source>请输入批号:</source>
        <translation>Please enter the lot number:</translation>
    </message>
</context>
<context>
    <name>InputPasswordDialog</name>
    <message>
        <source>确    定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Reset
Password</translation>
    </message>
    <message>
        <source>请输入密码:</source>
        <translation>Please enter password:</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Incorrect Password</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>生化检测</source>
        <translation>Analyze</translation>
    </message>
    <message>
        <source>质控检测</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>结果查询</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Accounts</translation>
    </message>
    <message>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <source>是否退出程序并关机？</source>
        <translation>Exit program and shutdown?</translation>
    </message>
    <message>
        <source>软件发现新版本,请更新</source>
        <translation>Software found new version.Update now</translation>
    </message>
    <message>
        <source>硬件1发现新版本,请更新</source>
        <translation>Hardware1 found new version.Update now</translation>
    </message>
    <message>
        <source>硬件2发现新版本,请更新</source>
        <translation>Hardware2 found new version.Update now</translation>
    </message>
    <message>
        <source>发现新版本,请更新</source>
        <translation> found new version.Update now</translation>
    </message>
    <message>
        <source>软件</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>硬件1</source>
        <translation>Hardware1</translation>
    </message>
    <message>
        <source>硬件2</source>
        <translation>Hardware2</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>更新成功!</source>
        <translation>Updated successfully!</translation>
    </message>
    <message>
        <source>更新失败!</source>
        <translation>Update failed!</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Whole Blood</translation>
    </message>
    <message>
        <source>确认进行质控检测？</source>
        <translation>Running QC?</translation>
    </message>
    <message>
        <source>如做生化检测请返回主界面</source>
        <translation>Please return to the main screen for chemistry analysis.</translation>
    </message>
</context>
<context>
    <name>Net3GConfigureDialog</name>
    <message>
        <source>连    接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation>No network connection</translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation>Server Connected</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Network connection failed</translation>
    </message>
    <message>
        <source>已断开网络连接</source>
        <translation>Network disconnected</translation>
    </message>
</context>
<context>
    <name>NetworkSetDialog</name>
    <message>
        <source>无线局域网</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>蜂窝网络</source>
        <translation>Cellular Network</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>NumberInputPanel</name>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>NumberKeyBoardWidget</name>
    <message>
        <source>输入不能超出%1,请重新输入</source>
        <translation>Input exceed %1, please input again</translation>
    </message>
</context>
<context>
    <name>OfficeInterface</name>
    <message>
        <source>科室文件已损坏，已恢复默认科室</source>
        <translation>The office list file was damaged: the default offices were restored.</translation>
    </message>
    <message>
        <source>科室文件已损坏，已恢复默认科室；原文件保存为%1</source>
        <translation>The office list file was damaged: the default offices were restored; the damaged file was kept as %1.</translation>
    </message>
</context>
<context>
    <name>OfficesAddDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>请输入新增科室名称</source>
        <translation>Please enter new department</translation>
    </message>
    <message>
        <source>已有&apos;%1&apos;科室</source>
        <translation>‘%1’ existed!</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Not saved!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>请输入新增科室:</source>
        <translation>Enter new department</translation>
    </message>
</context>
<context>
    <name>OfficesDelDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>只有一个科室，不能删除</source>
        <translation>Don’t remove the last department!</translation>
    </message>
    <message>
        <source>确定删除&apos;%1&apos;科室</source>
        <translation>Remove ‘%1‘?</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Not removed!</translation>
    </message>
</context>
<context>
    <name>OfficesSelectDialog</name>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>OfficesSetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>增加科室</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除科室</source>
        <translation>Remove</translation>
    </message>
</context>
<context>
    <name>OperateSetDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>撕蓝膜提示</source>
        <translation>Blue film tip</translation>
    </message>
    <message>
        <source>水盒盘提示</source>
        <translation>Water box tip</translation>
    </message>
</context>
<context>
    <name>OrganizationCustomDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>医院名称：</source>
        <translation>Hospital:</translation>
    </message>
    <message>
        <source>手机号：</source>
        <translation>Mobile:</translation>
    </message>
    <message>
        <source>经销商公司名：</source>
        <translation>Distributor:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>OutputChipDialog</name>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>出舱中...</source>
        <translation>Opening Drawer…</translation>
    </message>
    <message>
        <source>请将盘片放入机器</source>
        <translation>Place the rotor in the drawer</translation>
    </message>
    <message>
        <source>进舱中...</source>
        <translation>Closing Drawer…</translation>
    </message>
    <message>
        <source>关闭舱门</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Please contact your local distributor or the manufacturer&apos;s service.</source>
        <translation>Please contact your local distributor or the manufacturer&apos;s service.</translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>Error code: %1</translation>
    </message>
</context>
<context>
    <name>PagedRowsDialog</name>
    <message>
        <source>保存中</source>
        <translation>Saving</translation>
    </message>
</context>
<context>
    <name>PanelScanDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>请扫描盘片信息</source>
        <translation>Scan QR code</translation>
    </message>
    <message>
        <source>复测：%1
请扫描盘片信息</source>
        <translation>Retest: %1
Scan QR code</translation>
    </message>
    <message>
        <source>取消复测将无法校验上次检测结果。确认取消复测？</source>
        <translation>If the retest is canceled, verifying the last test&apos;s results becomes impossible. Would you like to cancel the retest?</translation>
    </message>
</context>
<context>
    <name>PanelTypeHelpDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>不再提示</source>
        <translation>No more reminders</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>跳    过</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>最新升级,无蓝膜版
请将样本加至三角孔,稀释液加至圆孔内即可上机检测</source>
        <translation>New design without blue film
Sample into the triangular port, diluent into the round port</translation>
    </message>
    <message>
        <source>盘片是否已撕掉蓝色膜?</source>
        <translation>Has the blue film been removed from the panel?</translation>
    </message>
</context>
<context>
    <name>PassWordSettDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>现用密码：</source>
        <translation>Old Password:</translation>
    </message>
    <message>
        <source>新密码：</source>
        <translation>New Password:</translation>
    </message>
    <message>
        <source>确认新密码：</source>
        <translation>Confirm New Password:</translation>
    </message>
    <message>
        <source>旧密码验证失败</source>
        <translation>Incorrect Old Password</translation>
    </message>
    <message>
        <source>两次输入的新密码不一致，请确认</source>
        <translation>Discrepancy of Repeated New Password</translation>
    </message>
    <message>
        <source>新旧密码不能相同</source>
        <translation>Same with old Password, please Reset</translation>
    </message>
    <message>
        <source>新密码不能为空</source>
        <translation>The new password cannot be empty</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Saving failed</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Saved</translation>
    </message>
</context>
<context>
    <name>PatientInformationDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>姓    名：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>*年    龄：</source>
        <translation>*Age:</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>天</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>*性    别：</source>
        <translation>*Gender:</translation>
    </message>
    <message>
        <source>病 历 号：</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>科    室：</source>
        <translation>Department:</translation>
    </message>
    <message>
        <source>病    区：</source>
        <translation>Patient Area:</translation>
    </message>
    <message>
        <source>身份证号：</source>
        <translation>ID card No.:</translation>
    </message>
    <message>
        <source>带 * 为必填选项</source>
        <translation>All fields marked with * are required and must be filled</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>取    消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>男性</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>女性</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>请输入病人年龄</source>
        <translation>Enter Patient Age</translation>
    </message>
    <message>
        <source>请输入正确的年龄</source>
        <translation>Please enter a valid age</translation>
    </message>
    <message>
        <source>超过18位！</source>
        <translation>More than 18 digits!</translation>
    </message>
    <message>
        <source>未达到18位！</source>
        <translation>Fewer than 18 digits!</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>Cancel Analysis?</translation>
    </message>
</context>
<context>
    <name>PatientTypeSelectDialog</name>
    <message>
        <source>全    部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>门    诊</source>
        <translation>Out-patient</translation>
    </message>
    <message>
        <source>门诊</source>
        <translation>Out-patient</translation>
    </message>
    <message>
        <source>住    院</source>
        <translation>In-patient</translation>
    </message>
    <message>
        <source>住院</source>
        <translation>In-patient</translation>
    </message>
</context>
<context>
    <name>PleaseWaitWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>取    消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PrintCustomDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>打印测试页</source>
        <translation>Test page</translation>
    </message>
    <message>
        <source>自动打印</source>
        <translation>Auto print</translation>
    </message>
    <message>
        <source>提示打印</source>
        <translation>Ask first</translation>
    </message>
    <message>
        <source>不打印</source>
        <translation>No printing</translation>
    </message>
    <message>
        <source>热敏报告单</source>
        <translation>Thermal report</translation>
    </message>
    <message>
        <source>A4报告单</source>
        <translation>A4 report</translation>
    </message>
    <message>
        <source>A5报告单</source>
        <translation>A5 report</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>No printer connected!</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>Printing failed, please check the printer!</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>Please replenish thermal printing paper!</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>Printing</translation>
    </message>
</context>
<context>
    <name>PrivacyDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>我已阅读并同意《隐私政策》</source>
        <translation>I have read and agree to the Privacy Policy</translation>
    </message>
</context>
<context>
    <name>ProgressBarSplashScreen</name>
    <message>
        <source>系统自检中...</source>
        <translation>System self-checking...</translation>
    </message>
</context>
<context>
    <name>ProjectDialog</name>
    <message>
        <source>工程：</source>
        <translation>Project:</translation>
    </message>
    <message>
        <source>工程名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存工程</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>离心过程</source>
        <translation>Centrifugation</translation>
    </message>
    <message>
        <source>进舱</source>
        <translation>Drawer in</translation>
    </message>
    <message>
        <source>出舱</source>
        <translation>Drawer out</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>任务：</source>
        <translation>Test:</translation>
    </message>
    <message>
        <source>任务名称</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>检测类型</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>终点法</source>
        <translation>End point</translation>
    </message>
    <message>
        <source>速率法</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>检测孔位</source>
        <translation>Hole</translation>
    </message>
    <message>
        <source>比对孔位</source>
        <translation>Ref. hole</translation>
    </message>
    <message>
        <source>波长λ1</source>
        <translation>λ1</translation>
    </message>
    <message>
        <source>波长λ2</source>
        <translation>λ2</translation>
    </message>
    <message>
        <source>终点种类</source>
        <translation>End kind</translation>
    </message>
    <message>
        <source>定时</source>
        <translation>Timed</translation>
    </message>
    <message>
        <source>比较</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>出厂结果=</source>
        <translation>Factory =</translation>
    </message>
    <message>
        <source>出厂指数=</source>
        <translation>Exp. =</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>High</translation>
    </message>
    <message>
        <source>终点阈值</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>弹性范围</source>
        <translation>Flex range</translation>
    </message>
    <message>
        <source>无效项目</source>
        <translation>Invalid test</translation>
    </message>
    <message>
        <source>选中项目名称无效，请删除该项目！</source>
        <translation>The selected test&apos;s name is invalid, please delete it!</translation>
    </message>
    <message>
        <source>没有任务或未选中任务,请先添加并选中任务！</source>
        <translation>No test selected: add and select a test first!</translation>
    </message>
    <message>
        <source>无效名称</source>
        <translation>Invalid name</translation>
    </message>
    <message>
        <source>工程名为空，请输入正确的工程名称！</source>
        <translation>The project name is empty, please enter a name!</translation>
    </message>
    <message>
        <source>工程名包含非法字符，请输入正确的工程名称！</source>
        <translation>The project name holds illegal characters, please correct it!</translation>
    </message>
    <message>
        <source>工程名长度超过限制，请输入正确的工程名称！</source>
        <translation>The project name is too long, please shorten it!</translation>
    </message>
    <message>
        <source>无项目</source>
        <translation>No test</translation>
    </message>
    <message>
        <source>工程内无有效项目，请添加相应的项目！</source>
        <translation>The project holds no valid test, please add tests!</translation>
    </message>
    <message>
        <source>有一个或者多个同名项目！</source>
        <translation>One or more tests have the same name!</translation>
    </message>
    <message>
        <source>加载工程失败：</source>
        <translation>Failed to load the project: </translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>工程保存失败：</source>
        <translation>The project was not saved: </translation>
    </message>
    <message>
        <source>无效工程！</source>
        <translation>Invalid project!</translation>
    </message>
    <message>
        <source>无有效工程，请载入或新建工程后再开始检测！</source>
        <translation>No valid project: open or create one before testing!</translation>
    </message>
    <message>
        <source>无项目！</source>
        <translation>No test!</translation>
    </message>
    <message>
        <source>无有效项目，请增加项目以进行检测！</source>
        <translation>No valid test: add tests before testing!</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>载入</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>正转</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>电机转动</source>
        <translation>Motor on</translation>
    </message>
    <message>
        <source>电机停止</source>
        <translation>Motor off</translation>
    </message>
    <message>
        <source>转动方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>正反转</source>
        <translation>Shake</translation>
    </message>
    <message>
        <source>次</source>
        <translation>×</translation>
    </message>
    <message>
        <source>转</source>
        <translation>rpm</translation>
    </message>
    <message>
        <source>设定转速</source>
        <translation>Set speed</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Heater</translation>
    </message>
    <message>
        <source>加减速</source>
        <translation>Gear</translation>
    </message>
    <message>
        <source>低速</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>高速</source>
        <translation>High</translation>
    </message>
    <message>
        <source>慢加速时间</source>
        <translation>Ramp up</translation>
    </message>
    <message>
        <source>快减速时间</source>
        <translation>Ramp down</translation>
    </message>
    <message>
        <source>慢加速</source>
        <translation>Speed up</translation>
    </message>
    <message>
        <source>目标速度</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>慢减速</source>
        <translation>Slow down</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>删除失败!</source>
        <translation>Deletion failed!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>Deleted!</translation>
    </message>
    <message>
        <source>切换失败!</source>
        <translation>Switch failed!</translation>
    </message>
    <message>
        <source>切换成功!</source>
        <translation>Switched!</translation>
    </message>
</context>
<context>
    <name>ProjectSelectDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>没有工程文件</source>
        <translation>No project files</translation>
    </message>
</context>
<context>
    <name>QCChkTypeSelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>上    传</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>请选择要查询的试剂盒类型:</source>
        <translation>Select the kit type to query:</translation>
    </message>
    <message>
        <source>没有质控项目！</source>
        <translation>No QC items!</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>Uploading</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>Upload completed!</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>Comprehensive Panel</translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation>Liver Panel</translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation>Kidney Panel</translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation>Liver-Kidney Panel</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>Demo Kit</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>Electrolyte Panel</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>Cardiac Enzyme Panel</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>Glucose-Lipid Panel</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>Emergency Panel</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>Cardiac Glucose-Lipid Panel</translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation>Lyophilized Liver Panel</translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation>Lyophilized Kidney Panel</translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation>Lyophilized Electrolyte Panel</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>Lyophilized Emergency Panel</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>Cardiovascular Risk Panel</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>Lyophilized Cardiovascular Risk Panel</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>Comprehensive 20 Panel</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>Lyophilized Glucose-Lipid Panel</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>Lyophilized Comprehensive Panel</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>Lyophilized Liver-Kidney Panel</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>Gout Panel</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>Health Check Panel</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>Pancreas Panel</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>Ammonia Panel</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>Pre-operative Panel</translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation>Hepatobiliary Panel</translation>
    </message>
</context>
<context>
    <name>QCDateTimeSelectDialog</name>
    <message>
        <source>开始时间:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>End time:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>Query</translation>
    </message>
</context>
<context>
    <name>QCResultDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>打    印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>No printer connected!</translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>Print the result report?</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>试剂盒类型: %1</source>
        <translation>Kit type: %1</translation>
    </message>
</context>
<context>
    <name>QCSelectLotDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>请选择要查询的批号:</source>
        <translation>Select the lot to query:</translation>
    </message>
    <message>
        <source>没有质控批号！</source>
        <translation>No QC lots!</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>肛肠科</source>
        <translation>Anorectal department</translation>
    </message>
    <message>
        <source>心血管内科</source>
        <translation>Cardiovascular medicine</translation>
    </message>
    <message>
        <source>急诊科</source>
        <translation>Emergency Medicine</translation>
    </message>
    <message>
        <source>ICU</source>
        <translation>ICU</translation>
    </message>
    <message>
        <source>消化内科</source>
        <translation>Gastroenterology</translation>
    </message>
    <message>
        <source>肿瘤内科</source>
        <translation>Medical oncology</translation>
    </message>
    <message>
        <source>神经内科</source>
        <translation>Neurology</translation>
    </message>
    <message>
        <source>肿瘤外科</source>
        <translation>Oncological surgery</translation>
    </message>
    <message>
        <source>普外科</source>
        <translation>General surgery</translation>
    </message>
    <message>
        <source>骨科</source>
        <translation>Orthopedic</translation>
    </message>
    <message>
        <source>神经外科</source>
        <translation>Neurosurgery</translation>
    </message>
    <message>
        <source>产科</source>
        <translation>Obstetrics</translation>
    </message>
    <message>
        <source>妇科</source>
        <translation>Gynecology</translation>
    </message>
    <message>
        <source>儿科</source>
        <translation>Pediatrics</translation>
    </message>
    <message>
        <source>外科</source>
        <translation>Surgery</translation>
    </message>
    <message>
        <source>内科</source>
        <translation>Internal Medicine</translation>
    </message>
</context>
<context>
    <name>QualityControlParametersDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>新增批号</source>
        <translation>Add Lot</translation>
    </message>
    <message>
        <source>查询已有批号</source>
        <translation>Find Lots</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>RRSelectAgeDialog</name>
    <message>
        <source>成    人</source>
        <translation>Adult</translation>
    </message>
    <message>
        <source>儿    童</source>
        <translation>Child</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>RRSelectSexDialog</name>
    <message>
        <source>男    性</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>女    性</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>RRSetDialog</name>
    <message>
        <source>保    存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>K+(血清)</source>
        <translation>K+(serum)</translation>
    </message>
    <message>
        <source>K+(其他)</source>
        <translation>K+(other)</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Saving failed</translation>
    </message>
</context>
<context>
    <name>RangeSetDialog</name>
    <message>
        <source>保    存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>ReferenceRangeInterface</name>
    <message>
        <source>参考范围文件已损坏，暂用默认参考范围</source>
        <translation>The reference range file was damaged: the default reference ranges are used for now.</translation>
    </message>
    <message>
        <source>参考范围文件已损坏，已恢复默认参考范围；原文件保存为%1</source>
        <translation>The reference range file was damaged: the default reference ranges were restored; the damaged file was kept as %1.</translation>
    </message>
</context>
<context>
    <name>RemarksSetDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>*该内容将显示在直连打印机A4/A5报告单右上角</source>
        <translation>*This text is printed in the top right corner of A4/A5 reports on a directly connected printer</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>ReportCustomDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>医院名称</source>
        <translation>Hospital</translation>
    </message>
    <message>
        <source>科    室</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>ResultDialog</name>
    <message>
        <source>生化查询</source>
        <translation>Test Results</translation>
    </message>
    <message>
        <source>质控查询</source>
        <translation>QC Results</translation>
    </message>
    <message>
        <source>数据线上传</source>
        <translation>Cable Upload</translation>
    </message>
    <message>
        <source>网络上传</source>
        <translation>Network Upload</translation>
    </message>
    <message>
        <source>TCP上传</source>
        <translation>TCP Upload</translation>
    </message>
    <message>
        <source>报错查询</source>
        <translation>Error Log</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>Uploading</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>Upload completed!</translation>
    </message>
    <message>
        <source>数据线端口写入失败!</source>
        <translation>Writing to the cable port failed!</translation>
    </message>
    <message>
        <source>未连接至目标网络!</source>
        <translation>Not connected to the target network!</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>Upload timed out!</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>Please set up the network on the Communication screen</translation>
    </message>
</context>
<context>
    <name>ResultOutputDialog</name>
    <message>
        <source>打    印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>上    传</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>演示用检测结果</source>
        <translation>Demo result</translation>
    </message>
    <message>
        <source>生化检验报告单</source>
        <translation>Biochemistry Report</translation>
    </message>
    <message>
        <source>姓名: %1</source>
        <translation>Name: %1</translation>
    </message>
    <message>
        <source>病历号: %1</source>
        <translation>Patient ID: %1</translation>
    </message>
    <message>
        <source>性别: %1</source>
        <translation>Gender: %1</translation>
    </message>
    <message>
        <source>年龄: %1</source>
        <translation>Age: %1</translation>
    </message>
    <message>
        <source>科室:   %1</source>
        <translation>Department:   %1</translation>
    </message>
    <message>
        <source>病区: %1</source>
        <translation>Patient Area: %1</translation>
    </message>
    <message>
        <source>样本类型: %1</source>
        <translation>Sample type: %1</translation>
    </message>
    <message>
        <source>身份证号: %1</source>
        <translation>ID card: %1</translation>
    </message>
    <message>
        <source>盘片批号: %1</source>
        <translation>Lot: %1</translation>
    </message>
    <message>
        <source>报告时间: %1</source>
        <translation>Report time: %1</translation>
    </message>
    <message>
        <source>检验医师: </source>
        <translation>Tested by: </translation>
    </message>
    <message>
        <source>审核医师: </source>
        <translation>Reviewed by: </translation>
    </message>
    <message>
        <source>本次检验结果仅对该样本负责</source>
        <translation>The results apply only to this sample</translation>
    </message>
    <message>
        <source>故障码: %1</source>
        <translation>Error code: %1</translation>
    </message>
    <message>
        <source>报告时间：%1</source>
        <translation>Report time: %1</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>No printer connected!</translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>Print the result report?</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>Printing failed, please check the printer!</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>Please replenish thermal printing paper!</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Flag</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
</context>
<context>
    <name>ResultTableDialog</name>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>性别</source>
        <translation>Gender</translation>
    </message>
    <message>
        <source>年龄</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>病历号</source>
        <translation>Patient ID</translation>
    </message>
    <message>
        <source>科室</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Tests</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>上    传</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>没有相关记录！</source>
        <translation>No matching records!</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>Comprehensive Panel</translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation>Liver Panel</translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation>Kidney Panel</translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation>Liver-Kidney Panel</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>Demo Kit</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>Electrolyte Panel</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>Cardiac Enzyme Panel</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>Glucose-Lipid Panel</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>Emergency Panel</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>Cardiac Glucose-Lipid Panel</translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation>Lyophilized Liver Panel</translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation>Lyophilized Kidney Panel</translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation>Lyophilized Electrolyte Panel</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>Lyophilized Emergency Panel</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>Cardiovascular Risk Panel</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>Lyophilized Cardiovascular Risk Panel</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>Comprehensive 20 Panel</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>Lyophilized Glucose-Lipid Panel</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>Lyophilized Comprehensive Panel</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>Lyophilized Liver-Kidney Panel</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>Gout Panel</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>Health Check Panel</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>Pancreas Panel</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>Ammonia Panel</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>Pre-operative Panel</translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation>Hepatobiliary Panel</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>天</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>男</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>女</source>
        <translation>Female</translation>
    </message>
</context>
<context>
    <name>SampleTypeSelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Whole Blood</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Serum</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>Plasma</translation>
    </message>
</context>
<context>
    <name>SelectControlTypeDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>非血清基质质控</source>
        <translation>Other Matrix
Control</translation>
    </message>
    <message>
        <source>血清基质质控</source>
        <translation>Serum Matrix
Control</translation>
    </message>
</context>
<context>
    <name>SelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>SelectLotDialog</name>
    <message>
        <source>请选择要修改的批号:</source>
        <translation>Choose the lot to change:</translation>
    </message>
</context>
<context>
    <name>SelectOfficeDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>SelectPatientTypeDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>门    诊</source>
        <translation>Out-patient</translation>
    </message>
    <message>
        <source>住    院</source>
        <translation>In-patient</translation>
    </message>
    <message>
        <source>门诊</source>
        <translation>Out-patient</translation>
    </message>
    <message>
        <source>住院</source>
        <translation>In-patient</translation>
    </message>
</context>
<context>
    <name>SelectProjectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>SelectSexDialog</name>
    <message>
        <source>取    消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>女    性</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>男    性</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>Other</translation>
    </message>
</context>
<context>
    <name>SelectSwatchTypeDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>全    血</source>
        <translation>Whole Blood</translation>
    </message>
    <message>
        <source>血    清</source>
        <translation>Serum</translation>
    </message>
    <message>
        <source>血    浆</source>
        <translation>Plasma</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Whole Blood</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Serum</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>Plasma</translation>
    </message>
</context>
<context>
    <name>SelfChk</name>
    <message>
        <source>温馨提示：</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>检测到当前环境温度低于15℃，建议在15℃以上使用仪器，以保证控制系统的正常工作。请点击是以继续操作。</source>
        <translation>The room temperature is below 15 °C. Use the analyzer above 15 °C so that its control system works properly. Press Yes to continue.</translation>
    </message>
    <message>
        <source>请联系当地经销商或</source>
        <translation>Please contact your local distributor or </translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>Error code: %1</translation>
    </message>
    <message>
        <source>光学参数文件已损坏，请联系售后服务</source>
        <translation>The optical parameter file is damaged. Please contact service.</translation>
    </message>
    <message>
        <source>光学参数无法读取，未进行光学自检</source>
        <translation>Optical parameters unreadable: the optical self-check was not run.</translation>
    </message>
    <message>
        <source>请在工程界面重新保存光学参数</source>
        <translation>Save the optical parameters again on the engineering screen.</translation>
    </message>
</context>
<context>
    <name>SetCompensateDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>*医院名称：</source>
        <translation>*Hospital:</translation>
    </message>
    <message>
        <source>*手机号：</source>
        <translation>*Mobile:</translation>
    </message>
    <message>
        <source>*经销商公司名：</source>
        <translation>*Distributor:</translation>
    </message>
    <message>
        <source>请准确填写经销商公司名称，无经销商请填写“无”</source>
        <translation>Enter the distributor&apos;s company name exactly; without a distributor enter &quot;None&quot;</translation>
    </message>
    <message>
        <source>请确认信息无误，以便货物正确送达</source>
        <translation>Please check the details so that the goods reach you</translation>
    </message>
    <message>
        <source>提    交</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>请输入信息！</source>
        <translation>Please fill in all fields!</translation>
    </message>
</context>
<context>
    <name>SetDebugDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>电机启动</source>
        <translation>Motor start</translation>
    </message>
    <message>
        <source>出  舱</source>
        <translation>Drawer out</translation>
    </message>
    <message>
        <source>温度校正</source>
        <translation>Temp. adjust</translation>
    </message>
    <message>
        <source>电机停止</source>
        <translation>Motor stop</translation>
    </message>
    <message>
        <source>进  舱</source>
        <translation>Drawer in</translation>
    </message>
    <message>
        <source>读取定位</source>
        <translation>Read position</translation>
    </message>
    <message>
        <source>IR设置</source>
        <translation>Set IR</translation>
    </message>
    <message>
        <source>保存配置</source>
        <translation>Save config</translation>
    </message>
    <message>
        <source>正向启动</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>LED测试</source>
        <translation>LED test</translation>
    </message>
    <message>
        <source>反向启动</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>强制曝光</source>
        <translation>Forced flash</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>范围:-9.00至9.00</source>
        <translation>Range: -9.00 to 9.00</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <source>电机速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>检测值</source>
        <translation>Measured</translation>
    </message>
    <message>
        <source>出厂值</source>
        <translation>Factory</translation>
    </message>
    <message>
        <source>氙灯测试</source>
        <translation>Xenon lamp test</translation>
    </message>
    <message>
        <source>请关闭舱门!</source>
        <translation>Please close the drawer!</translation>
    </message>
    <message>
        <source>请放入盘片!</source>
        <translation>Please insert the panel!</translation>
    </message>
    <message>
        <source>请停止电机转动!</source>
        <translation>Please stop the motor!</translation>
    </message>
    <message>
        <source>设置成功!</source>
        <translation>Set!</translation>
    </message>
    <message>
        <source>是否进行温度校正?</source>
        <translation>Perform the temperature correction?</translation>
    </message>
    <message>
        <source>校正成功</source>
        <translation>Corrected</translation>
    </message>
    <message>
        <source>校正失败</source>
        <translation>Correction failed</translation>
    </message>
    <message>
        <source>故障码：0214!</source>
        <translation>Fault code: 0214!</translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation>Saving failed!</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Saved!</translation>
    </message>
    <message>
        <source>请启动电机!</source>
        <translation>Please start the motor!</translation>
    </message>
    <message>
        <source>电机异常!</source>
        <translation>Motor fault!</translation>
    </message>
    <message>
        <source>故障码：%1!</source>
        <translation>Fault code: %1!</translation>
    </message>
</context>
<context>
    <name>SetLanguageDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>SettingUserInfoDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>开启权限管理</source>
        <translation>Enable accounts</translation>
    </message>
    <message>
        <source>编辑账户</source>
        <translation>Edit Accounts</translation>
    </message>
    <message>
        <source>请输入管理员密码</source>
        <translation>Enter the administrator password</translation>
    </message>
    <message>
        <source>密码输入错误</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>开启“账户管理”将开启设备登录权限功能，确认开启？</source>
        <translation>Enabling account management makes the instrument ask for a log-in. Enable it?</translation>
    </message>
    <message>
        <source>保存失败，请确认后重试！</source>
        <translation>Saving failed, please check and try again!</translation>
    </message>
    <message>
        <source>开启成功，重启后生效</source>
        <translation>Enabled; takes effect after a restart</translation>
    </message>
    <message>
        <source>关闭成功，重启后生效</source>
        <translation>Disabled; takes effect after a restart</translation>
    </message>
</context>
<context>
    <name>SettingsPages</name>
    <message>
        <source>%1：请输入正确的数值</source>
        <translation>%1: please enter a valid number</translation>
    </message>
    <message>
        <source>%1：低值不能高于高值</source>
        <translation>%1: low must not exceed high</translation>
    </message>
</context>
<context>
    <name>SettingsStyle</name>
    <message>
        <source>保存失败</source>
        <translation>Saving failed</translation>
    </message>
</context>
<context>
    <name>SexSelectDialog</name>
    <message>
        <source>全    部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>男</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>女</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
</context>
<context>
    <name>ShowUserInfoDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Rights</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>新    增</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>编    辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>管理员</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>普通用户</source>
        <translation>User</translation>
    </message>
    <message>
        <source>请选择有效数据后重试！</source>
        <translation>Please select a row and try again!</translation>
    </message>
    <message>
        <source>确认删除当前行</source>
        <translation>Delete this row?</translation>
    </message>
</context>
<context>
    <name>ShutDownDialog</name>
    <message>
        <source>请关闭电源</source>
        <translation>Please turn off the power</translation>
    </message>
</context>
<context>
    <name>SoundSetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Silent</translation>
    </message>
    <message>
        <source>提示音</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>按键音</source>
        <translation>Key tone</translation>
    </message>
</context>
<context>
    <name>SystemSettingDialog</name>
    <message>
        <source>设备信息</source>
        <translation>Device Info</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Date &amp; Time</translation>
    </message>
    <message>
        <source>通    讯</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>声音设置</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>波特率设置</source>
        <translation>Baud Rate</translation>
    </message>
    <message>
        <source> 报告单 </source>
        <translation>Report</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Sample Type</translation>
    </message>
    <message>
        <source>备份日志</source>
        <translation>Back Up Logs</translation>
    </message>
    <message>
        <source>恢复参数</source>
        <translation>Reset Optics</translation>
    </message>
    <message>
        <source> 数据库 </source>
        <translation>Database</translation>
    </message>
    <message>
        <source>操作设置</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>调    试</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>恢复出厂</source>
        <translation>Factory Reset</translation>
    </message>
    <message>
        <source>权限管理</source>
        <translation>Accounts</translation>
    </message>
    <message>
        <source>LIS设置</source>
        <translation>LIS</translation>
    </message>
    <message>
        <source>定标修改</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>更新定标</source>
        <translation>Import Calib.</translation>
    </message>
    <message>
        <source>触摸屏校准</source>
        <translation>Touch Calib.</translation>
    </message>
    <message>
        <source>危急值</source>
        <translation>Critical Values</translation>
    </message>
    <message>
        <source>质控参数</source>
        <translation>QC Parameters</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>请插入U盘</source>
        <translation>Please insert a USB disk</translation>
    </message>
    <message>
        <source>备份成功</source>
        <translation>Backup done</translation>
    </message>
    <message>
        <source>备份失败</source>
        <translation>Backup failed</translation>
    </message>
    <message>
        <source>参数将恢复至出厂，是否恢复</source>
        <translation>The parameters go back to their factory values. Reset?</translation>
    </message>
    <message>
        <source>将恢复至出厂设置，是否恢复</source>
        <translation>The instrument goes back to its factory settings. Restore?</translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation>Calibration file not found</translation>
    </message>
    <message>
        <source>文件打开失败</source>
        <translation>The file cannot be opened</translation>
    </message>
    <message>
        <source>文件解析失败</source>
        <translation>The file cannot be read</translation>
    </message>
    <message>
        <source>更新成功</source>
        <translation>Update done</translation>
    </message>
    <message>
        <source>更新失败</source>
        <translation>Update failed</translation>
    </message>
    <message>
        <source>开始进行屏幕校准？</source>
        <translation>Start the touch screen calibration?</translation>
    </message>
    <message>
        <source>参数恢复失败</source>
        <translation>Parameters could not be restored</translation>
    </message>
</context>
<context>
    <name>TVXWiFiButton</name>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Please wait</translation>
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
    <name>TavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>English</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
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
        <source>大写</source>
        <translation>Capital</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>TestModeSetDialog</name>
    <message>
        <source>体检</source>
        <translation>Physical examination</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>TipDialog</name>
    <message>
        <source>全血</source>
        <translation>Whole Blood</translation>
    </message>
    <message>
        <source>02081 样本加样量不足或样本中小凝块堵塞流道。请根据引导完成报错分析。</source>
        <translation>02081 Too little sample, or a small clot blocks the channel. Please follow the guide to analyse the error.</translation>
    </message>
    <message>
        <source>血清/血浆</source>
        <translation>Serum/Plasma</translation>
    </message>
    <message>
        <source>有残留</source>
        <translation>Residue</translation>
    </message>
    <message>
        <source>请选择您使用的样本类型：</source>
        <translation>Choose the sample type you used:</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Rotor error, please test with a new rotor. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>软件运行异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Software error. Restart the analyzer before testing samples. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>0206  电机转速异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0206  Motor speed error. Restart the analyzer before testing samples. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污。</source>
        <translation>0214  Optical window dirty.</translation>
    </message>
    <message>
        <source>0215  软件运行异常。</source>
        <translation>0215  Software error.</translation>
    </message>
    <message>
        <source>0216  软件运行异常。</source>
        <translation>0216  Software error.</translation>
    </message>
    <message>
        <source>软件运行异常</source>
        <translation>Software error</translation>
    </message>
    <message>
        <source>02082  样本与稀释液加反。请更换试剂盘，正确加样后检测。</source>
        <translation>02082  Sample and diluent were swapped. Use a new rotor and load it correctly.</translation>
    </message>
    <message>
        <source>02133  仪器控温异常，仪器正常使用环境温度范围为10-30℃，若环境温度正常,请中断检测并联系当地经销商或%1。</source>
        <translation>02133  Temperature control error. The analyzer works at 10-30 °C; if the room is within that range, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0214  Optical window dirty. Restart the analyzer before testing samples. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>0240  稀释液可能受污染，请更换稀释液进行检测。</source>
        <translation>0240  The diluent may be contaminated, please test with new diluent.</translation>
    </message>
    <message>
        <source>0250  试剂盘运输或储存期间温度失控导致试剂盘异常，如重复报错，请联系经销商。</source>
        <translation>0250  The rotor was too warm in transport or storage. If the error repeats, contact your distributor.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输或超温储存（超过2-8℃）的情况。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Rotor error, please test with a new rotor. Check that rotors were not shipped or stored above 2-8 °C. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>0235  全血样本可能凝血或者血容积过高堵塞流道，建议离心成血清或者血浆进行检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0235  The whole blood may be clotted or its hematocrit too high. Centrifuge to serum or plasma and test. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>02134  仪器内部超温，需清理或更换仪器后部风扇防尘海绵。为方便操作，仪器将会自动关机，防尘海绵更换步骤请参照说明书。</source>
        <translation>02134  The analyzer is overheated. Clean or replace the dust sponge of the rear fan. The analyzer will switch off; see the manual for the steps.</translation>
    </message>
    <message>
        <source>02081  血样加样量不足或样本中小凝块堵塞流道。请更换试剂盘并加入足量合格抗凝样本检测。</source>
        <translation>02081  Too little sample, or a small clot blocks the channel. Use a new rotor with enough suitable anticoagulated sample.</translation>
    </message>
    <message>
        <source>0209  稀释液加样不足。请查看加样枪并确保吸头插紧，更换试剂盘并加入足量稀释液进行检测。</source>
        <translation>0209  Too little diluent. Check the pipette and tip fit, then use a new rotor with enough diluent.</translation>
    </message>
    <message>
        <source>0231  样本严重溶血，请重新采血后检测。</source>
        <translation>0231  Severe hemolysis, please draw a new sample and test.</translation>
    </message>
    <message>
        <source>0232  样本脂血程度较高，可以高速离心处理样本后吸取脂层以下合格的血浆复测，勿稀释样本。如重复报错，请选用其他方式检测。</source>
        <translation>0232  Strong lipemia. Centrifuge at high speed and retest the clear plasma below the lipid layer; do not dilute. If the error repeats, use another method.</translation>
    </message>
    <message>
        <source>0236  光源故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0236  Light source fault. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>请确认采血管抗凝剂是否错误。使用含EDTA成分采血管采血，会导致Ca、Mg、ALP项目出异常低值或不出值，K+异常高值。</source>
        <translation>Check the anticoagulant of the tube. EDTA tubes give abnormally low or no Ca, Mg and ALP values and abnormally high K+.</translation>
    </message>
    <message>
        <source>稀释液使用错误。使用生理盐水做稀释液会导致K+、Na+、Cl-的检测结果出现异常高值，请更换合格的稀释液进行检测。</source>
        <translation>Wrong diluent. Saline as diluent gives abnormally high K+, Na+ and Cl-; please test with a proper diluent.</translation>
    </message>
    <message>
        <source>稀释液使用错误。不合格的稀释液如：自来水、矿泉水等会导致离子项目的检测结果出现异常高值，请更换合格的稀释液进行检测。</source>
        <translation>Wrong diluent. Tap or mineral water gives abnormally high ion results; please test with a proper diluent.</translation>
    </message>
    <message>
        <source>光学窗口脏污，请清洁后重启仪器再用于样本检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>Optical window dirty. Clean it and restart the analyzer before testing. If it repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>Too much diluent. Mind the diluent volume and test again. If it repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>0304 硬件故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0304 Hardware fault. If the error repeats, stop testing and contact your local distributor or %1.</translation>
    </message>
    <message>
        <source>为保证分析仪的正常控温能力，请关闭仪器并按照说明书中的流程清理或更换仪器后部风扇上的防尘海绵。</source>
        <translation>To keep temperature control working, switch the analyzer off and clean or replace the dust sponge of the rear fan as the manual describes.</translation>
    </message>
    <message>
        <source>0237  样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>0237  An abnormal sample affects the ammonia result. Dilute a severely icteric plasma sample 1:1 and retest (never dilute whole blood).</translation>
    </message>
    <message>
        <source>02135  温度采集软件故障，请关闭电源后重新开机。</source>
        <translation>02135  Temperature reading software fault. Switch the power off and on again.</translation>
    </message>
    <message>
        <source>结果极度异常, 请尽快处理。</source>
        <translation>Result extremely abnormal, please act at once.</translation>
    </message>
    <message>
        <source>主动取消检测。</source>
        <translation>Analysis cancelled by the operator.</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>确  定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>未知的故障码：%1</source>
        <translation>Unknown fault code: %1</translation>
    </message>
</context>
<context>
    <name>TouchScreenTestDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>触摸屏校准</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>触摸存在偏移，请重新校准！</source>
        <translation>The touch is offset, please recalibrate!</translation>
    </message>
    <message>
        <source>开始进行屏幕校准？</source>
        <translation>Start the screen calibration?</translation>
    </message>
</context>
<context>
    <name>TsCalibrateDialog</name>
    <message>
        <source>未检测到触摸屏，无法校准</source>
        <translation>No touch screen found: it cannot be calibrated</translation>
    </message>
    <message>
        <source>屏幕校准失败，请重新校准</source>
        <translation>Screen calibration failed, please calibrate again</translation>
    </message>
    <message>
        <source>请等待......</source>
        <translation>Please wait......</translation>
    </message>
    <message>
        <source>放开后继续</source>
        <translation>Release to continue</translation>
    </message>
    <message>
        <source>点取红色方块</source>
        <translation>Tap the red square</translation>
    </message>
</context>
<context>
    <name>UnitSetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>英式单位</source>
        <translation>Common</translation>
    </message>
    <message>
        <source>国际单位</source>
        <translation>SI</translation>
    </message>
    <message>
        <source>单位转换失败，单位未更改</source>
        <translation>Unit conversion failed, the unit is unchanged</translation>
    </message>
</context>
<context>
    <name>UpdateInfoDialog</name>
    <message>
        <source>上一页</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>UploadSelectDialog</name>
    <message>
        <source>数据线</source>
        <translation>Cable</translation>
    </message>
    <message>
        <source>网    络</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>Uploading</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>Upload completed!</translation>
    </message>
    <message>
        <source>数据线端口写入失败!</source>
        <translation>Writing to the cable port failed!</translation>
    </message>
    <message>
        <source>未连接至目标网络！</source>
        <translation>Not connected to the target network!</translation>
    </message>
    <message>
        <source>上传失败!</source>
        <translation>Upload failed!</translation>
    </message>
    <message>
        <source>未同意《隐私政策》无法将检测结果上传至服务器，是否同意《隐私政策》？</source>
        <translation>Results cannot be uploaded to the server without agreeing to the Privacy Policy. Agree to the Privacy Policy?</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>Please set up the network on the Communication screen</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>Upload timed out!</translation>
    </message>
</context>
<context>
    <name>UserRegistrationDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>管理员账户</source>
        <translation>Admin account</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>请输入1~10位字符</source>
        <translation>1 to 10 characters</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>请输入1~10位数字</source>
        <translation>1 to 10 digits</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>账户不能为空，请确认后重试！</source>
        <translation>The account cannot be empty, please try again!</translation>
    </message>
    <message>
        <source>密码不能为空，请确认后重试！</source>
        <translation>The password cannot be empty, please try again!</translation>
    </message>
    <message>
        <source>两次输入的密码不一致，请确认后重试！</source>
        <translation>The two passwords differ, please try again!</translation>
    </message>
    <message>
        <source>该账户已存在，请确认后重试！</source>
        <translation>This account already exists, please try again!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>保存失败，请确认后重试！</source>
        <translation>Saving failed, please check and try again!</translation>
    </message>
</context>
<context>
    <name>UserVerificationDialog</name>
    <message>
        <source>账户</source>
        <translation>Accounts</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>请输入1~10位数字</source>
        <translation>1 to 10 digits</translation>
    </message>
    <message>
        <source>登    录</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Reset Password</translation>
    </message>
    <message>
        <source>账户不能为空，请确认后重试！</source>
        <translation>The account cannot be empty, please try again!</translation>
    </message>
    <message>
        <source>密码不能为空，请确认后重试！</source>
        <translation>The password cannot be empty, please try again!</translation>
    </message>
    <message>
        <source>账户和密码不匹配，请确认后重试！</source>
        <translation>The account and password do not match. Please confirm and try again!</translation>
    </message>
    <message>
        <source>请输入管理员密码</source>
        <translation>Enter the administrator password</translation>
    </message>
    <message>
        <source>密码输入错误</source>
        <translation>Wrong password</translation>
    </message>
</context>
<context>
    <name>WiFiConfigureDialog</name>
    <message>
        <source>扫    描</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation>No network connection</translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation>Server Connected</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>密码错误!请重新连接!</source>
        <translation>Password error! Reconnect network</translation>
    </message>
    <message>
        <source>已断开网络连接</source>
        <translation>Network disconnected</translation>
    </message>
</context>
<context>
    <name>WiFiPasswordDialog</name>
    <message>
        <source>取    消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>连    接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>修    改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>删除网络</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Please enter password!</translation>
    </message>
</context>
<context>
    <name>WrongEntryLimiter</name>
    <message>
        <source>错误次数过多，请%1秒后再试</source>
        <translation>Too many wrong entries, try again in %1 s</translation>
    </message>
</context>
<context>
    <name>myMessageBox</name>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>myMessageBoxtwo</name>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>netlisdialog</name>
    <message>
        <source>连   接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>自动获取IP</source>
        <translation>Automatic IP</translation>
    </message>
    <message>
        <source>成功连接至目标地址！</source>
        <translation>Connected to the target address!</translation>
    </message>
    <message>
        <source>断开</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>未连接至目标地址！ </source>
        <translation>Not connected to the target address! </translation>
    </message>
    <message>
        <source>设备未检测到可用IP</source>
        <translation>The analyzer found no usable IP</translation>
    </message>
    <message>
        <source>请输入端口号!</source>
        <translation>Please enter the port!</translation>
    </message>
    <message>
        <source>请输入目标IP地址!</source>
        <translation>Please enter the target IP!</translation>
    </message>
    <message>
        <source>设备IP格式不正确!</source>
        <translation>Invalid analyzer IP!</translation>
    </message>
    <message>
        <source>请稍候</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>设备IP:</source>
        <translation>Device IP:</translation>
    </message>
    <message>
        <source>目标IP:</source>
        <translation>Target IP:</translation>
    </message>
    <message>
        <source>目标端口号:</source>
        <translation>Target port:</translation>
    </message>
    <message>
        <source>目标地址或端口号不正确!</source>
        <translation>Invalid target address or port!</translation>
    </message>
</context>
<context>
    <name>netsetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>连    接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>本地IP:</source>
        <translation>Local IP:</translation>
    </message>
    <message>
        <source>本地MAC:</source>
        <translation>Local MAC:</translation>
    </message>
    <message>
        <source>年:</source>
        <translation>Year:</translation>
    </message>
    <message>
        <source>月:</source>
        <translation>Month:</translation>
    </message>
    <message>
        <source>设置IP</source>
        <translation>Set IP</translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation>Delete data</translation>
    </message>
    <message>
        <source>切    换</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Export data</translation>
    </message>
    <message>
        <source>服务器IP：</source>
        <translation>Server IP:</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Setting succeeded</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Setting failed</translation>
    </message>
    <message>
        <source>请调试...</source>
        <translation>Please debug...</translation>
    </message>
</context>
<context>
    <name>queryDialog</name>
    <message>
        <source>姓    名:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>病 历 号:</source>
        <translation>Patient ID:</translation>
    </message>
    <message>
        <source>年    龄:</source>
        <translation>Age:</translation>
    </message>
    <message>
        <source>性    别:</source>
        <translation>Gender:</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>开始时间:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>End time:</translation>
    </message>
    <message>
        <source>科    室:</source>
        <translation>Department:</translation>
    </message>
    <message>
        <source>病    区:</source>
        <translation>Patient Area:</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>testLanguageCustomDialog</name>
    <message>
        <source>返    回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>updateInterface</name>
    <message>
        <source>更新说明</source>
        <translation>Update notes</translation>
    </message>
</context>
</TS>
