<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>AgingDialog</name>
    <message>
        <source>停止检测</source>
        <translation>검사 중지</translation>
    </message>
    <message>
        <source>未找到agepanel.Pob文件,无法检测!</source>
        <translation>agepanel.Pob 파일이 없어 검사할 수 없습니다!</translation>
    </message>
</context>
<context>
    <name>AgingScreen</name>
    <message>
        <source>老化状态</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>错误信息</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation>데이터 삭제</translation>
    </message>
    <message>
        <source>开始老化检测</source>
        <translation>에이징 검사 시작</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;老化检测进行中，状态灯为&lt;span style=&quot;color:green&quot;&gt;绿色&lt;/span&gt;；未开始或正在停止时为&lt;span style=&quot;color:red&quot;&gt;红色&lt;/span&gt;。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;按钮显示“开始老化检测”时，按下开始老化检测。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;按钮显示“停止检测”时，按下开始停止，停止需要一段时间。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;“退出老化”停止所有检测并退出。&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;검사 중에는 표시등이 &lt;span style=&quot;color:green&quot;&gt;녹색&lt;/span&gt;이고, 시작 전이나 중지 중에는 &lt;span style=&quot;color:red&quot;&gt;빨간색&lt;/span&gt;.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&quot;에이징 검사 시작&quot;을 누르면 검사가 시작됩니다.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&quot;검사 중지&quot;를 누르면 중지가 시작되며 시간이 걸립니다.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&quot;에이징 종료&quot;는 모든 검사를 멈추고 나갑니다.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;b&gt;tips:&lt;/b&gt;每次更换芯片时出仓停留&lt;b&gt;&lt;u&gt;10秒&lt;/u&gt;&lt;/b&gt;，请在此时间内取出或放入芯片，否则请等待下一次出仓。&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;b&gt;tips:&lt;/b&gt;패널을 교체할 때마다 드로어가 &lt;b&gt;&lt;u&gt;10초&lt;/u&gt;&lt;/b&gt; 동안 열려 있습니다. 그 안에 패널을 빼거나 넣으십시오. 아니면 다음에 열릴 때까지 기다리십시오.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>顶</source>
        <translation>처음</translation>
    </message>
    <message>
        <source>尾</source>
        <translation>끝</translation>
    </message>
    <message>
        <source>退出老化</source>
        <translation>에이징 종료</translation>
    </message>
    <message>
        <source>停止检测</source>
        <translation>검사 중지</translation>
    </message>
    <message>
        <source>确定删除老化数据?</source>
        <translation>에이징 데이터를 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>삭제되었습니다!</translation>
    </message>
</context>
<context>
    <name>AnaDialog</name>
    <message>
        <source>检测项目:</source>
        <translation>검사:</translation>
    </message>
    <message>
        <source>畜别:</source>
        <translation>종:</translation>
    </message>
    <message>
        <source>检测中...</source>
        <translation>검사 중...</translation>
    </message>
    <message>
        <source>工程名称：</source>
        <translation>프로젝트:</translation>
    </message>
    <message>
        <source>当前阶段：</source>
        <translation>단계:</translation>
    </message>
    <message>
        <source>计时：</source>
        <translation>시간:</translation>
    </message>
    <message>
        <source>取消检测</source>
        <translation>검사 취소</translation>
    </message>
    <message>
        <source>检测取消中</source>
        <translation>취소 중</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>编号  :</source>
        <translation>ID    :</translation>
    </message>
    <message>
        <source>畜别  :</source>
        <translation>종    :</translation>
    </message>
    <message>
        <source>您确定要取消检测!？取消将作废盘片！</source>
        <translation>검사를 취소하시겠습니까? 디스크는 폐기됩니다!</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>串口打开失败，请重试</source>
        <translation>포트를 열 수 없습니다. 다시 시도하세요</translation>
    </message>
</context>
<context>
    <name>CalibrateInfo</name>
    <message>
        <source>定标数据文件已损坏，其中的定标未被使用</source>
        <translation>보정 데이터 파일이 손상되어 그 보정 값을 사용하지 않습니다.</translation>
    </message>
    <message>
        <source>定标数据文件已损坏，其中的定标未被使用；原文件保存为%1</source>
        <translation>보정 데이터 파일이 손상되어 그 보정 값을 사용하지 않습니다. 손상된 파일은 %1로 보관했습니다.</translation>
    </message>
</context>
<context>
    <name>CalibrationPagedDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>没有相关记录！</source>
        <translation>해당 기록이 없습니다!</translation>
    </message>
</context>
<context>
    <name>CalibriteChangeDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>系数:</source>
        <translation>계수:</translation>
    </message>
    <message>
        <source>如果修改定标系数，需要重新做质控检测!</source>
        <translation>보정 계수를 바꾸면 정도관리 검사를 다시 해야 합니다!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>저장됨</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>저장 실패</translation>
    </message>
</context>
<context>
    <name>ChamberInOutAgingDialog</name>
    <message>
        <source>进出仓</source>
        <translation>드로어</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>검사 시작</translation>
    </message>
    <message>
        <source>进出仓状态</source>
        <translation>드로어 상태</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;p&gt;绿色：检测进行中&lt;/p&gt;&lt;p&gt;红色：未开始或正在停止&lt;/p&gt;&lt;p&gt;黄色：错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0201&lt;/b&gt; 出仓时芯片无法释放&lt;/p&gt;&lt;p&gt;&lt;b&gt;0202&lt;/b&gt; 出仓时仓门状态错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0203&lt;/b&gt; 进仓时仓门状态错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0204&lt;/b&gt; 进仓时芯片无法锁定&lt;/p&gt;&lt;p&gt;&lt;b&gt;0205&lt;/b&gt; 进仓前升降电机在上方且无法降下&lt;/p&gt;&lt;/div&gt;</source>
        <translation>&lt;div style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;p&gt;녹색: 검사 중&lt;/p&gt;&lt;p&gt;빨간색: 시작 전 또는 중지 중&lt;/p&gt;&lt;p&gt;노란색: 오류&lt;/p&gt;&lt;p&gt;&lt;b&gt;0201&lt;/b&gt; 드로어가 나올 때 패널이 풀리지 않음&lt;/p&gt;&lt;p&gt;&lt;b&gt;0202&lt;/b&gt; 나올 때 도어 상태 오류&lt;/p&gt;&lt;p&gt;&lt;b&gt;0203&lt;/b&gt; 들어갈 때 도어 상태 오류&lt;/p&gt;&lt;p&gt;&lt;b&gt;0204&lt;/b&gt; 드로어가 들어갈 때 패널이 잠기지 않음&lt;/p&gt;&lt;p&gt;&lt;b&gt;0205&lt;/b&gt; 들어가기 전 리프트 모터가 위에 있고 내려가지 않음&lt;/p&gt;&lt;/div&gt;</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>停止检测</source>
        <translation>검사 중지</translation>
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
        <translation>분석 취소 중, 기다려 주세요</translation>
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
        <translation>기본 정보</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>참고 범위</translation>
    </message>
    <message>
        <source>打    印</source>
        <translation>인쇄</translation>
    </message>
    <message>
        <source>单    位</source>
        <translation>단위</translation>
    </message>
    <message>
        <source>项目语言</source>
        <translation>항목 언어</translation>
    </message>
    <message>
        <source>备    注</source>
        <translation>비고</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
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
        <translation>취소</translation>
    </message>
    <message>
        <source>检测中...</source>
        <translation>분석 중 …</translation>
    </message>
    <message>
        <source>是否提交补盘申请？</source>
        <translation>디스크 교체를 신청하시겠습니까?</translation>
    </message>
    <message>
        <source>Please contact %1 or your local distributor to apply for a replacement panel.</source>
        <translation>교체 디스크는 %1 또는 현지 대리점에 문의하십시오.</translation>
    </message>
    <message>
        <source>The instrument is not connected, so the request cannot be submitted. Please contact %1 to apply for a replacement panel, and set up the network under Settings - Communication to submit next time.</source>
        <translation>장비가 연결되어 있지 않아 신청을 보낼 수 없습니다. %1 로 교체 디스크를 신청하고 설정 - 통신에서 네트워크를 설정하십시오.</translation>
    </message>
    <message>
        <source>提交中</source>
        <translation>전송 중</translation>
    </message>
    <message>
        <source>提交成功！</source>
        <translation>전송 완료!</translation>
    </message>
    <message>
        <source>The request was not submitted. Please contact %1 or your local distributor to apply for a replacement panel.</source>
        <translation>신청이 전송되지 않았습니다. 교체 디스크는 %1 또는 현지 대리점에 문의하십시오.</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>분석을 취소하시겠습니까? 디스크는 폐기됩니다!</translation>
    </message>
</context>
<context>
    <name>CheckResultDialog</name>
    <message>
        <source>打开舱门</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>关闭舱门</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>结果保存失败，请记录本次结果！</source>
        <translation>결과 저장에 실패했습니다. 결과를 기록해 두십시오!</translation>
    </message>
    <message>
        <source>演示用检测结果</source>
        <translation>데모 결과</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>生化检验报告单</source>
        <translation>생화학 검사 보고서</translation>
    </message>
    <message>
        <source>姓名: %1</source>
        <translation>이름: %1</translation>
    </message>
    <message>
        <source>病历号: %1</source>
        <translation>환자 ID: %1</translation>
    </message>
    <message>
        <source>性别: %1</source>
        <translation>성별: %1</translation>
    </message>
    <message>
        <source>年龄: %1</source>
        <translation>나이: %1</translation>
    </message>
    <message>
        <source>科室:   %1</source>
        <translation>진료과:   %1</translation>
    </message>
    <message>
        <source>病区: %1</source>
        <translation>환자 유형: %1</translation>
    </message>
    <message>
        <source>样本类型: %1</source>
        <translation>검체 유형: %1</translation>
    </message>
    <message>
        <source>身份证号: %1</source>
        <translation>신분증: %1</translation>
    </message>
    <message>
        <source>盘片批号: %1</source>
        <translation>로트: %1</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>항목</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>결과</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>표시</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>참고 범위</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>단위</translation>
    </message>
    <message>
        <source>请重新采集样本检测</source>
        <translation>새 검체를 채취하여 다시 검사하십시오</translation>
    </message>
    <message>
        <source>请复测样本</source>
        <translation>검체를 재검사하십시오</translation>
    </message>
    <message>
        <source>样本异常，检测结果仅供参考，建议重新采样检测</source>
        <translation>검체 이상, 결과는 참고용입니다. 새 검체로 검사하십시오</translation>
    </message>
    <message>
        <source>请重复检测该样本一次</source>
        <translation>이 검체를 한 번 더 검사하십시오</translation>
    </message>
    <message>
        <source>报告时间: %1</source>
        <translation>보고 시간: %1</translation>
    </message>
    <message>
        <source>检验医师: </source>
        <translation>검사자: </translation>
    </message>
    <message>
        <source>审核医师: </source>
        <translation>확인자: </translation>
    </message>
    <message>
        <source>本次检验结果仅对该样本负责</source>
        <translation>이 결과는 해당 검체에만 적용됩니다</translation>
    </message>
    <message>
        <source>出舱中...</source>
        <translation>트레이 여는 중…</translation>
    </message>
    <message>
        <source>请取出盘片并关闭舱门</source>
        <translation>디스크를 꺼내고 트레이를 닫으십시오</translation>
    </message>
    <message>
        <source>进舱中...</source>
        <translation>트레이 닫는 중…</translation>
    </message>
    <message>
        <source>请联系官微《拓维泽客户服务中心》</source>
        <translation>请联系官微《拓维泽客户服务中心》</translation>
    </message>
    <message>
        <source>请联系当地经销商或%1</source>
        <translation>현지 대리점 또는 %1 에 문의하십시오</translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>오류 코드: %1</translation>
    </message>
    <message>
        <source>危急值无法读取，请人工核对：%1</source>
        <translation>위험 값을 읽을 수 없습니다. 직접 확인하십시오: %1</translation>
    </message>
    <message>
        <source>软件运行异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>소프트웨어 오류입니다. 검사 전에 분석기를 다시 시작하십시오. 오류가 반복되면 검사를 중단하고 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>디스크 오류입니다. 새 디스크로 검사하십시오. 오류가 반복되면 검사를 중단하고 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>0206  电机转速异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0206  모터 속도 오류입니다. 분석기를 다시 시작하십시오. 오류가 반복되면 검사를 중단하고 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0214  광학 창이 더럽습니다. 분석기를 다시 시작하십시오. 오류가 반복되면 검사를 중단하고 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>02081  血样加样量不足或样本中小凝块堵塞流道。请更换试剂盘并加入足量合格抗凝样本检测。</source>
        <translation>02081  검체량이 부족하거나 작은 응고물이 유로를 막았습니다. 새 디스크에 충분한 항응고 검체를 넣어 검사하십시오.</translation>
    </message>
    <message>
        <source>02082  样本与稀释液加反。请更换试剂盘，正确加样后检测。</source>
        <translation>02082  검체와 희석액이 바뀌었습니다. 새 디스크에 올바르게 넣어 검사하십시오.</translation>
    </message>
    <message>
        <source>0209  稀释液加样不足。请查看加样枪并确保吸头插紧，更换试剂盘并加入足量稀释液进行检测。</source>
        <translation>0209  희석액이 부족합니다. 피펫과 팁을 확인하고 새 디스크에 충분한 희석액을 넣어 검사하십시오.</translation>
    </message>
    <message>
        <source>0236  光源故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0236  광원 고장입니다. 오류가 반복되면 검사를 중단하고 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>0231  样本严重溶血，请重新采血后检测。</source>
        <translation>0231  심한 용혈입니다. 새로 채혈하여 검사하십시오.</translation>
    </message>
    <message>
        <source>0232  样本脂血程度较高，可以高速离心处理样本后吸取脂层以下合格的血浆复测，勿稀释样本。如重复报错，请选用其他方式检测。</source>
        <translation>0232  지방혈이 심합니다. 고속 원심분리 후 지방층 아래 혈장으로 재검사하고 희석하지 마십시오. 반복되면 다른 방법을 사용하십시오.</translation>
    </message>
    <message>
        <source>0235  全血样本可能凝血或者血容积过高堵塞流道，建议离心成血清或者血浆进行检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0235  전혈이 응고되었거나 헤마토크릿이 높습니다. 혈청 또는 혈장으로 원심분리하여 검사하십시오. 반복되면 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输或超温储存（超过2-8℃）的情况。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>디스크 오류입니다. 새 디스크로 검사하십시오. 2-8 °C 보관 여부를 확인하십시오. 반복되면 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>희석액이 너무 많습니다. 양을 확인하고 다시 검사하십시오. 반복되면 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>0237  样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>0237  검체 이상이 암모니아 결과에 영향을 줍니다. 심한 황달 혈장은 1:1 희석 후 재검사하십시오(전혈 희석 금지).</translation>
    </message>
    <message>
        <source>软件运行异常，设备进舱后会自动重启，请重启后再试。</source>
        <translation>软件运行异常，设备进舱后会自动重启，请重启后再试。</translation>
    </message>
    <message>
        <source>报告时间：%1</source>
        <translation>보고 시간: %1</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>세</translation>
    </message>
    <message>
        <source>天</source>
        <translation>일</translation>
    </message>
    <message>
        <source>月</source>
        <translation>개월</translation>
    </message>
    <message>
        <source>男</source>
        <translation>남성</translation>
    </message>
    <message>
        <source>女</source>
        <translation>여성</translation>
    </message>
    <message>
        <source>黄疸</source>
        <translation>황달</translation>
    </message>
    <message>
        <source>溶血</source>
        <translation>용혈</translation>
    </message>
    <message>
        <source>脂血</source>
        <translation>지방혈</translation>
    </message>
    <message>
        <source>请清洁风扇过滤网</source>
        <translation>팬 필터를 청소하십시오</translation>
    </message>
    <message>
        <source>未输入年龄，默认成人参考范围。</source>
        <translation>나이 미입력; 성인 참고 범위 적용.</translation>
    </message>
    <message>
        <source>样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>검체 이상이 암모니아 결과에 영향을 줍니다. 심한 황달 혈장은 1:1 희석 후 재검사하십시오(전혈 희석 금지).</translation>
    </message>
    <message>
        <source>姓       名：%1</source>
        <translation>이름: %1</translation>
    </message>
    <message>
        <source>病  历  号：%1</source>
        <translation>환자 ID: %1</translation>
    </message>
    <message>
        <source>性       别：%1</source>
        <translation>성별: %1</translation>
    </message>
    <message>
        <source>年       龄：%1</source>
        <translation>나이: %1</translation>
    </message>
    <message>
        <source>科       室：%1</source>
        <translation>진료과: %1</translation>
    </message>
    <message>
        <source>病       区：%1</source>
        <translation>환자 유형: %1</translation>
    </message>
    <message>
        <source>样本类型：%1</source>
        <translation>검체 유형: %1</translation>
    </message>
    <message>
        <source>盘片批号：%1</source>
        <translation>로트: %1</translation>
    </message>
    <message>
        <source>检验结果</source>
        <translation>결과</translation>
    </message>
    <message>
        <source>结果提示</source>
        <translation>표시</translation>
    </message>
    <message>
        <source>参考单位</source>
        <translation>단위</translation>
    </message>
    <message>
        <source>送检时间：</source>
        <translation>의뢰 시간: </translation>
    </message>
    <message>
        <source>检验时间：%1</source>
        <translation>검사 시간: %1</translation>
    </message>
    <message>
        <source>打印时间：%1</source>
        <translation>인쇄 시간: %1</translation>
    </message>
    <message>
        <source>送 检 者：</source>
        <translation>의뢰자: </translation>
    </message>
    <message>
        <source>检 验 者：</source>
        <translation>검사자: </translation>
    </message>
    <message>
        <source>审 核 者：</source>
        <translation>확인자: </translation>
    </message>
    <message>
        <source>备    注：%1</source>
        <translation>비고: %1</translation>
    </message>
    <message>
        <source>注：本次检验结果仅对该样本负责</source>
        <translation>참고: 이 결과는 해당 검체에만 적용됩니다</translation>
    </message>
    <message>
        <source>质控检验报告单</source>
        <translation>정도관리 보고서</translation>
    </message>
    <message>
        <source>质控批号: %1</source>
        <translation>정도관리 로트: %1</translation>
    </message>
    <message>
        <source>备    注：</source>
        <translation>비고: </translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>결과 보고서를 인쇄하시겠습니까?</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>프린터가 연결되어 있지 않습니다!</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>인쇄 실패, 프린터를 확인하십시오!</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>인쇄 중</translation>
    </message>
    <message>
        <source>      &#x3000;        生化检验报告单</source>
        <translation>      생화학 검사 보고서</translation>
    </message>
    <message>
        <source>科室: %1</source>
        <translation>진료과: %1</translation>
    </message>
    <message>
        <source>盘片批号: %1-</source>
        <translation>로트: %1-</translation>
    </message>
    <message>
        <source>检验项目       检验结果  提示  参考范围   单位</source>
        <translation>항목           결과      표시  참고범위   단위</translation>
    </message>
    <message>
        <source>样本异常,检测结果仅供参考,建议重新采样检测</source>
        <translation>검체 이상, 결과는 참고용입니다. 새 검체로 검사하십시오</translation>
    </message>
    <message>
        <source>检验项目           检验结果            单位</source>
        <translation>항목               결과                단위</translation>
    </message>
    <message>
        <source>请确认是否使用了EDTA采血管？</source>
        <translation>EDTA 채혈관을 사용했습니까?</translation>
    </message>
    <message>
        <source>请使用肝素锂采血管</source>
        <translation>리튬 헤파린 채혈관을 사용하십시오</translation>
    </message>
    <message>
        <source>请确认是否使用了生理盐水？</source>
        <translation>생리식염수를 사용했습니까?</translation>
    </message>
    <message>
        <source>请使用灭菌注射用水</source>
        <translation>멸균 주사용수를 사용하십시오</translation>
    </message>
    <message>
        <source>稀释液可能存在问题</source>
        <translation>희석액에 문제가 있을 수 있습니다</translation>
    </message>
    <message>
        <source>请使用合格的灭菌注射用水</source>
        <translation>적합한 멸균 주사용수를 사용하십시오</translation>
    </message>
</context>
<context>
    <name>CheckStart</name>
    <message>
        <source>当前硬件版本1不是最新版，为不影响使用，请前往“系统设置”→“设备信息”完成硬件1升级。</source>
        <translation>하드웨어 1이 최신 버전이 아닙니다. &quot;설정&quot; → &quot;장비 정보&quot;에서 업데이트하십시오</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>용지가 없습니다. 용지를 교체하십시오</translation>
    </message>
    <message>
        <source>扫描器异常。外置扫描器请重新插拔扫描器，内置扫描器请重启设备；</source>
        <translation>스캐너 이상입니다. 외장 스캐너는 다시 연결하고, 내장 스캐너는 장비를 다시 시작하십시오</translation>
    </message>
    <message>
        <source>故障码：0302</source>
        <translation>오류 코드: 0302</translation>
    </message>
    <message>
        <source>存储空间已满，检测结果无法保存，请联系售后服务</source>
        <translation>저장 공간이 없습니다. 결과를 저장할 수 없습니다. 서비스 센터에 문의하십시오.</translation>
    </message>
    <message>
        <source>安装目录无法写入，检测结果无法保存，请联系售后服务</source>
        <translation>설치 폴더에 쓸 수 없습니다. 결과를 저장할 수 없습니다. 서비스 센터에 문의하십시오.</translation>
    </message>
    <message>
        <source>数据库已损坏，检测结果无法保存，请联系售后服务</source>
        <translation>결과 데이터베이스가 손상되었습니다. 결과를 저장할 수 없습니다. 서비스 센터에 문의하십시오.</translation>
    </message>
    <message>
        <source>设置文件已损坏，已恢复上次保存的设置</source>
        <translation>설정 파일이 손상되어 마지막으로 저장된 설정을 복원했습니다.</translation>
    </message>
    <message>
        <source>设置文件已损坏，以下设置已恢复默认值：%1</source>
        <translation>설정 파일이 손상되어 다음 설정이 기본값으로 돌아갔습니다: %1</translation>
    </message>
</context>
<context>
    <name>ChkTypeSelectDialog</name>
    <message>
        <source>请选择要修改的试剂盒类型:</source>
        <translation>변경할 디스크 종류를 선택하십시오:</translation>
    </message>
</context>
<context>
    <name>ConsoleMaintenance</name>
    <message>
        <source>请插入U盘</source>
        <translation>USB 디스크를 넣으십시오</translation>
    </message>
    <message>
        <source>复制失败</source>
        <translation>복사 실패</translation>
    </message>
    <message>
        <source>复制成功</source>
        <translation>복사 성공</translation>
    </message>
    <message>
        <source>删除失败!</source>
        <translation>삭제 실패!</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>삭제되었습니다!</translation>
    </message>
    <message>
        <source>切换失败!</source>
        <translation>전환 실패!</translation>
    </message>
    <message>
        <source>切换成功!</source>
        <translation>전환되었습니다!</translation>
    </message>
</context>
<context>
    <name>CriticalValueDialog</name>
    <message>
        <source>项目名称</source>
        <translation>항목</translation>
    </message>
    <message>
        <source>低值</source>
        <translation>하한</translation>
    </message>
    <message>
        <source>高值</source>
        <translation>상한</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>단위</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>新    增</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>项目名称不能为空，请确认后重试！第%1行</source>
        <translation>%1행: 항목을 선택하십시오!</translation>
    </message>
    <message>
        <source>项目重复：%1（第%2页第%3行，第%4页第%5行）</source>
        <translation>%1 중복: %2쪽 %3행, %4쪽 %5행</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>저장 실패</translation>
    </message>
    <message>
        <source>确认删除当前行</source>
        <translation>현재 행을 삭제하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>DatabaseDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>导    出</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>请插入U盘</source>
        <translation>USB 디스크를 넣으십시오</translation>
    </message>
    <message>
        <source>文件已经存在，是否替换现有文件</source>
        <translation>파일이 있습니다. 바꾸시겠습니까?</translation>
    </message>
    <message>
        <source>保存中</source>
        <translation>저장 중</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>저장됨</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>저장 실패!</translation>
    </message>
    <message>
        <source>确定删除?删除后无法恢复!</source>
        <translation>삭제하시겠습니까? 복구할 수 없습니다!</translation>
    </message>
    <message>
        <source>设备将会重启</source>
        <translation>장치가 다시 시작됩니다</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>삭제됨</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>삭제 실패</translation>
    </message>
</context>
<context>
    <name>DateTimeSelectDialog</name>
    <message>
        <source>开始时间:</source>
        <translation>시작 시간:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>종료 시간:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>조회</translation>
    </message>
</context>
<context>
    <name>DateTimeSetDialog</name>
    <message>
        <source>日期:</source>
        <translation>날짜:</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>시간:</translation>
    </message>
    <message>
        <source>时</source>
        <translation>시</translation>
    </message>
    <message>
        <source>分</source>
        <translation>분</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>초</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>日期或时间设置失败，请检查后重试!</source>
        <translation>날짜 또는 시간 설정 실패, 확인 후 다시 시도하세요!</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>저장됨!</translation>
    </message>
    <message>
        <source>系统日期及时间异常，请调整至当前日期、时间。</source>
        <translation>시스템 날짜와 시간이 잘못되었습니다. 현재 날짜와 시간을 설정하세요.</translation>
    </message>
    <message>
        <source>自动同步</source>
        <translation>자동 동기화</translation>
    </message>
    <message>
        <source>时间已设置，但未能写入电池时钟，重启后可能需要重新设置!</source>
        <translation>시간이 설정되었지만 배터리 시계에 기록하지 못했습니다. 재시작 후 다시 설정해야 할 수 있습니다!</translation>
    </message>
</context>
<context>
    <name>DebugAgingDialog</name>
    <message>
        <source>电机老化</source>
        <translation>모터 에이징</translation>
    </message>
    <message>
        <source>进出舱老化</source>
        <translation>드로어 에이징</translation>
    </message>
    <message>
        <source>曝光老化</source>
        <translation>노출 에이징</translation>
    </message>
    <message>
        <source>下位机重启</source>
        <translation>보드 재시작</translation>
    </message>
    <message>
        <source>SPI老化</source>
        <translation>SPI 에이징</translation>
    </message>
    <message>
        <source>整体老化</source>
        <translation>전체 에이징</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>DebugDialog</name>
    <message>
        <source>设置</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>DA设置</source>
        <translation>DA</translation>
    </message>
    <message>
        <source>图像显示</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>性能检测</source>
        <translation>성능</translation>
    </message>
    <message>
        <source>暗电流</source>
        <translation>암전류</translation>
    </message>
    <message>
        <source>出厂配置</source>
        <translation>출고</translation>
    </message>
    <message>
        <source>硬件</source>
        <translation>하드웨어</translation>
    </message>
    <message>
        <source>调试设置</source>
        <translation>엔지니어링</translation>
    </message>
    <message>
        <source>请输入“062”</source>
        <translation>&quot;062&quot;를 입력하십시오</translation>
    </message>
    <message>
        <source>警告！该命令很危险</source>
        <translation>경고! 위험한 명령입니다</translation>
    </message>
    <message>
        <source>电机控制：</source>
        <translation>모터:</translation>
    </message>
    <message>
        <source>调速</source>
        <translation>속도</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>정지</translation>
    </message>
    <message>
        <source>正转</source>
        <translation>정회전</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>역회전</translation>
    </message>
    <message>
        <source>力矩设置</source>
        <translation>토크</translation>
    </message>
    <message>
        <source>温度控制</source>
        <translation>온도</translation>
    </message>
    <message>
        <source>调温</source>
        <translation>온도 설정</translation>
    </message>
    <message>
        <source>停止加热</source>
        <translation>가열 정지</translation>
    </message>
    <message>
        <source>温度手动校正</source>
        <translation>수동 보정</translation>
    </message>
    <message>
        <source>温度自动校正</source>
        <translation>자동 보정</translation>
    </message>
    <message>
        <source>IR电流</source>
        <translation>IR 전류</translation>
    </message>
    <message>
        <source>DA调试：</source>
        <translation>DA 레벨:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>定位数据</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>读取定位</source>
        <translation>읽기</translation>
    </message>
    <message>
        <source>零点</source>
        <translation>영점</translation>
    </message>
    <message>
        <source>非零</source>
        <translation>비영점</translation>
    </message>
    <message>
        <source>通道1：</source>
        <translation>채널1:</translation>
    </message>
    <message>
        <source>通道2：</source>
        <translation>채널2:</translation>
    </message>
    <message>
        <source>强制采集</source>
        <translation>수집</translation>
    </message>
    <message>
        <source>获取数据</source>
        <translation>데이터</translation>
    </message>
    <message>
        <source>多路开关调试：</source>
        <translation>멀티플렉서:</translation>
    </message>
    <message>
        <source>曝光控制</source>
        <translation>노출</translation>
    </message>
    <message>
        <source>定位曝光</source>
        <translation>위치 노출</translation>
    </message>
    <message>
        <source>强制曝光</source>
        <translation>강제 노출</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>지연</translation>
    </message>
    <message>
        <source>孔位</source>
        <translation>홀</translation>
    </message>
    <message>
        <source>次数</source>
        <translation>횟수</translation>
    </message>
    <message>
        <source>杂散光</source>
        <translation>미광</translation>
    </message>
    <message>
        <source>线性范围</source>
        <translation>직선성</translation>
    </message>
    <message>
        <source>准确度</source>
        <translation>정확도</translation>
    </message>
    <message>
        <source>稳定性</source>
        <translation>안정성</translation>
    </message>
    <message>
        <source>重复性</source>
        <translation>반복성</translation>
    </message>
    <message>
        <source>温度波动</source>
        <translation>온도 변동</translation>
    </message>
    <message>
        <source>串口测试</source>
        <translation>시리얼 테스트</translation>
    </message>
    <message>
        <source>网口测试</source>
        <translation>이더넷 테스트</translation>
    </message>
    <message>
        <source>MAC设置</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>机器编号</source>
        <translation>장비 번호</translation>
    </message>
    <message>
        <source>自动调试</source>
        <translation>자동 조정</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>比色皿</source>
        <translation>큐벳</translation>
    </message>
    <message>
        <source>检测孔</source>
        <translation>측정 홀</translation>
    </message>
    <message>
        <source>对比孔</source>
        <translation>기준 홀</translation>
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
        <translation>아질산염</translation>
    </message>
    <message>
        <source>纯化水</source>
        <translation>정제수</translation>
    </message>
    <message>
        <source>试剂</source>
        <translation>시약</translation>
    </message>
    <message>
        <source>吸光度线性范围</source>
        <translation>흡광도 직선성</translation>
    </message>
    <message>
        <source>间隔时间</source>
        <translation>간격</translation>
    </message>
    <message>
        <source>测试次数</source>
        <translation>횟수</translation>
    </message>
    <message>
        <source>吸光度准确度</source>
        <translation>흡광도 정확도</translation>
    </message>
    <message>
        <source>十次开始检测</source>
        <translation>10회 시작</translation>
    </message>
    <message>
        <source>单次开始检测</source>
        <translation>1회 시작</translation>
    </message>
    <message>
        <source>稳定性2</source>
        <translation>안정성 2</translation>
    </message>
    <message>
        <source>吸光度重复性</source>
        <translation>흡광도 반복성</translation>
    </message>
    <message>
        <source>温度测试</source>
        <translation>온도 테스트</translation>
    </message>
    <message>
        <source>声音测试</source>
        <translation>소리 테스트</translation>
    </message>
    <message>
        <source>数据发送</source>
        <translation>송신</translation>
    </message>
    <message>
        <source>数据接收</source>
        <translation>수신</translation>
    </message>
    <message>
        <source>设置机器编号</source>
        <translation>장비 번호 설정</translation>
    </message>
    <message>
        <source>设置编号</source>
        <translation>번호 설정</translation>
    </message>
    <message>
        <source>设置蓝牙名称</source>
        <translation>블루투스 이름</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>테스트</translation>
    </message>
    <message>
        <source>保存配置</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>通道1暗电流</source>
        <translation>채널1 암전류</translation>
    </message>
    <message>
        <source>通道2暗电流</source>
        <translation>채널2 암전류</translation>
    </message>
    <message>
        <source>采集值</source>
        <translation>측정값</translation>
    </message>
    <message>
        <source>默认值</source>
        <translation>기본값</translation>
    </message>
    <message>
        <source>绝对差</source>
        <translation>차이</translation>
    </message>
    <message>
        <source>+12V电源阈值</source>
        <translation>+12V 임계</translation>
    </message>
    <message>
        <source>-12V电源阈值</source>
        <translation>-12V 임계</translation>
    </message>
    <message>
        <source>IR阈值</source>
        <translation>IR 임계</translation>
    </message>
    <message>
        <source>±12V和IR设置</source>
        <translation>±12V 및 IR</translation>
    </message>
    <message>
        <source>一键复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>更换进出舱架</source>
        <translation>캐리지 교체</translation>
    </message>
    <message>
        <source>进舱</source>
        <translation>넣기</translation>
    </message>
    <message>
        <source>出舱</source>
        <translation>꺼내기</translation>
    </message>
    <message>
        <source>中止检测</source>
        <translation>중지</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>설정 실패</translation>
    </message>
    <message>
        <source>设置成功
编号为: %1</source>
        <translation>설정 완료
번호: %1</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>설정 완료</translation>
    </message>
    <message>
        <source>MAC地址一致</source>
        <translation>MAC 일치</translation>
    </message>
    <message>
        <source>MAC地址不一致</source>
        <translation>MAC 불일치</translation>
    </message>
    <message>
        <source>网口测试通过！</source>
        <translation>이더넷 통과!</translation>
    </message>
    <message>
        <source>网口测试未通过！</source>
        <translation>이더넷 실패!</translation>
    </message>
    <message>
        <source>串口测试未通过！</source>
        <translation>시리얼 실패!</translation>
    </message>
    <message>
        <source>串口测试通过！</source>
        <translation>시리얼 통과!</translation>
    </message>
    <message>
        <source>无盘片!</source>
        <translation>디스크 없음!</translation>
    </message>
    <message>
        <source>校正成功</source>
        <translation>보정 성공</translation>
    </message>
    <message>
        <source>校正失败</source>
        <translation>보정 실패</translation>
    </message>
    <message>
        <source>定位曝光条件不满足</source>
        <translation>위치 노출 조건 미충족</translation>
    </message>
    <message>
        <source>没有定位数据</source>
        <translation>위치 데이터 없음</translation>
    </message>
    <message>
        <source>放入盘片，并关闭舱门</source>
        <translation>디스크를 넣고 트레이를 닫으십시오</translation>
    </message>
    <message>
        <source>无盘片</source>
        <translation>디스크 없음</translation>
    </message>
    <message>
        <source>转速未稳定在1200</source>
        <translation>속도가 1200에서 안정되지 않음</translation>
    </message>
    <message>
        <source>IR电流调节超限</source>
        <translation>IR 레벨 조정 범위 초과</translation>
    </message>
    <message>
        <source>零点，非零点不能满足条件</source>
        <translation>영점과 비영점이 조건을 충족하지 않음</translation>
    </message>
    <message>
        <source>未采集到数据</source>
        <translation>수집된 데이터 없음</translation>
    </message>
    <message>
        <source>延时初始值加200后不满足条件</source>
        <translation>시작 지연 + 200에서 조건 미충족</translation>
    </message>
    <message>
        <source>延时超限</source>
        <translation>지연 범위 초과</translation>
    </message>
    <message>
        <source>延时起始值</source>
        <translation>지연 시작값</translation>
    </message>
    <message>
        <source>延时终止值</source>
        <translation>지연 종료값</translation>
    </message>
    <message>
        <source>延时值</source>
        <translation>지연값</translation>
    </message>
    <message>
        <source>结果:</source>
        <translation>결과:</translation>
    </message>
    <message>
        <source>当前第</source>
        <translation>현재</translation>
    </message>
    <message>
        <source>次</source>
        <translation>번째</translation>
    </message>
    <message>
        <source>吸光度结果</source>
        <translation>흡광도 결과</translation>
    </message>
    <message>
        <source>相对偏差</source>
        <translation>상대 편차</translation>
    </message>
    <message>
        <source>已测试次数：</source>
        <translation>검사 횟수:</translation>
    </message>
    <message>
        <source>十次曝光</source>
        <translation>10회 노출</translation>
    </message>
    <message>
        <source>单次曝光</source>
        <translation>단일 노출</translation>
    </message>
    <message>
        <source>确定仓门已进仓或者请选择比色皿</source>
        <translation>서랍이 들어갔는지 확인하거나 큐벳을 선택하십시오</translation>
    </message>
    <message>
        <source>请选择当前检测次数</source>
        <translation>현재 측정 번호를 선택하십시오</translation>
    </message>
    <message>
        <source>线性范围少于4个点</source>
        <translation>선형 범위의 점이 4개 미만입니다</translation>
    </message>
    <message>
        <source>十次</source>
        <translation>10회 </translation>
    </message>
    <message>
        <source>单次</source>
        <translation>단일 </translation>
    </message>
    <message>
        <source>请更换比色皿</source>
        <translation>큐벳을 교체하십시오</translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation>저장 실패!</translation>
    </message>
</context>
<context>
    <name>DeviceInfoDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>更新软件</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>更新硬件1</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>更新硬件2</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>전송</translation>
    </message>
    <message>
        <source>《隐私政策》</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>设备编号：</source>
        <translation>일련 번호:</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>소프트웨어 버전:</translation>
    </message>
    <message>
        <source>硬件版本1：</source>
        <translation>하드웨어1:</translation>
    </message>
    <message>
        <source>硬件版本2：</source>
        <translation>하드웨어2:</translation>
    </message>
    <message>
        <source>日志：</source>
        <translation>로그:</translation>
    </message>
    <message>
        <source>服务器上次同步时间:%1</source>
        <translation>마지막 서버 동기화: %1</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>기다려 주십시오</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>통신 화면에서 네트워크를 설정하십시오</translation>
    </message>
    <message>
        <source>升级文件未下载完，请稍后升级</source>
        <translation>업데이트를 내려받는 중입니다. 나중에 업데이트하십시오</translation>
    </message>
    <message>
        <source>已经是最新程序!</source>
        <translation>이미 최신 버전입니다!</translation>
    </message>
    <message>
        <source>网络断开，请重新连接网络</source>
        <translation>네트워크 연결이 끊겼습니다. 다시 연결하십시오</translation>
    </message>
    <message>
        <source>发现新版本,请更新</source>
        <translation>새 버전이 있습니다. 업데이트하십시오</translation>
    </message>
    <message>
        <source>更新成功!</source>
        <translation>업데이트 완료!</translation>
    </message>
    <message>
        <source>更新失败!</source>
        <translation>업데이트 실패!</translation>
    </message>
    <message>
        <source>正在压缩</source>
        <translation>압축 중</translation>
    </message>
    <message>
        <source>正在上传</source>
        <translation>전송 중</translation>
    </message>
    <message>
        <source>上传失败!</source>
        <translation>전송 실패!</translation>
    </message>
    <message>
        <source>上传成功!</source>
        <translation>전송 완료!</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>전송 시간 초과!</translation>
    </message>
    <message>
        <source>令牌：%1</source>
        <translation>토큰: %1</translation>
    </message>
</context>
<context>
    <name>DialogRebootTip</name>
    <message>
        <source>取    消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>确    认</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>温馨提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>您已开机超过24小时,设备将在倒计时结束后自动重启。如不想重启，请及时点击取消</source>
        <translation>장치가 24시간 넘게 켜져 있어 카운트다운이 끝나면 다시 시작됩니다. 원하지 않으면 취소를 누르십시오</translation>
    </message>
    <message>
        <source>倒计时:%1</source>
        <translation>카운트다운:%1</translation>
    </message>
</context>
<context>
    <name>EnginecodeDialog</name>
    <message>
        <source>请使用：%1</source>
        <translation>사용할 디스크: %1</translation>
    </message>
    <message>
        <source>盘片已过期,请更换盘片</source>
        <translation>디스크 유효기간 경과, 교체하십시오</translation>
    </message>
    <message>
        <source>故障码：0212</source>
        <translation>오류 코드: 0212</translation>
    </message>
    <message>
        <source>当前软件版本不是最新版，为不影响使用，请前往“系统设置”→“设备信息”完成软件升级。</source>
        <translation>새 소프트웨어가 있습니다. 설정 - 분석기 - 업데이트에서 업데이트하십시오.</translation>
    </message>
    <message>
        <source>演示二维码无法使用，请重新扫描</source>
        <translation>데모 QR 코드는 사용할 수 없습니다. 다시 스캔하십시오</translation>
    </message>
    <message>
        <source>请扫描铝箔袋上二维码</source>
        <translation>포장 봉투의 QR 코드를 스캔하십시오</translation>
    </message>
    <message>
        <source>数据库无法读取,无法确认盘片是否使用过</source>
        <translation>데이터베이스를 읽을 수 없어 디스크 사용 여부를 확인할 수 없습니다</translation>
    </message>
    <message>
        <source>盘片二维码已使用过,请勿重复扫描</source>
        <translation>이미 사용된 QR 코드입니다</translation>
    </message>
    <message>
        <source>二维码信息有误,请重新扫描</source>
        <translation>QR 코드 정보 오류, 다시 스캔하십시오</translation>
    </message>
    <message>
        <source>确认复测：</source>
        <translation>재검사 확인: </translation>
    </message>
    <message>
        <source>确定检测：</source>
        <translation>시약 디스크 확인: </translation>
    </message>
    <message>
        <source>全血</source>
        <translation>전혈</translation>
    </message>
    <message>
        <source>建议使用抗凝血浆、血清
溶血样本可能导致异常结果</source>
        <translation>혈청 또는 혈장 검체를 권장합니다
용혈 검체는 결과에 이상을 줄 수 있습니다</translation>
    </message>
    <message>
        <source>建议使用肝素锂抗凝管采血
采血后立即检测
无需添加稀释液
请勿使用溶血样本</source>
        <translation>리튬 헤파린 튜브로 채혈
채혈 후 즉시 검사
희석액 불필요
용혈 검체 사용 금지</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>종합 생화학 디스크</translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation>간기능 디스크</translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation>신기능 디스크</translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation>간신기능 디스크</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>데모 키트</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>전해질 디스크</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>심근효소 디스크</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>당지질 디스크</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>응급 디스크</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>심근효소 당지질 디스크</translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation>동결건조 간기능 디스크</translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation>동결건조 신기능 디스크</translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation>동결건조 전해질 디스크</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>동결건조 응급 디스크</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>심혈관 위험 디스크</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>동결건조 심혈관 위험 디스크</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>종합 생화학 20항목 디스크</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>동결건조 당지질 디스크</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>동결건조 종합 생화학 디스크</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>동결건조 간신기능 디스크</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>통풍 디스크</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>건강검진 디스크</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>췌장 디스크</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>혈중 암모니아 디스크</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>수술 전 디스크</translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation>간담도 디스크</translation>
    </message>
    <message>
        <source>仪器日期有误，请先设置日期和时间</source>
        <translation>기기 날짜가 잘못되었습니다. 먼저 날짜와 시간을 설정하십시오.</translation>
    </message>
</context>
<context>
    <name>EnglishTavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation>공백</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>小写</source>
        <translation>소문자</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>대문자</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>符号</source>
        <translation>기호</translation>
    </message>
</context>
<context>
    <name>HL7CheckDialog</name>
    <message>
        <source>男性</source>
        <translation>남성</translation>
    </message>
    <message>
        <source>女性</source>
        <translation>여성</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>病历号</source>
        <translation>환자 ID</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>性别</source>
        <translation>성별</translation>
    </message>
    <message>
        <source>出生日期</source>
        <translation>생년월일</translation>
    </message>
    <message>
        <source>科室</source>
        <translation>진료과</translation>
    </message>
    <message>
        <source>病区</source>
        <translation>환자 유형</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>전혈</translation>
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
        <translation>이전</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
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
        <translation>취소</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>분석을 취소하시겠습니까? 디스크는 폐기됩니다!</translation>
    </message>
    <message>
        <source>请输入批号:</source>
        <translation>로트 번호를 입력하십시오:</translation>
    </message>
</context>
<context>
    <name>InputPasswordDialog</name>
    <message>
        <source>确    定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>비밀번호
변경</translation>
    </message>
    <message>
        <source>请输入密码:</source>
        <translation>비밀번호를 입력하세요:</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>비밀번호 오류</translation>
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
        <translation>분석</translation>
    </message>
    <message>
        <source>质控检测</source>
        <translation>정도관리</translation>
    </message>
    <message>
        <source>结果查询</source>
        <translation>결과 조회</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>계정</translation>
    </message>
    <message>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <source>是否退出程序并关机？</source>
        <translation>프로그램을 종료하고 전원을 끄시겠습니까?</translation>
    </message>
    <message>
        <source>软件发现新版本,请更新</source>
        <translation>새 소프트웨어 버전이 있습니다. 업데이트하십시오</translation>
    </message>
    <message>
        <source>硬件1发现新版本,请更新</source>
        <translation>하드웨어 1 새 버전이 있습니다. 업데이트하십시오</translation>
    </message>
    <message>
        <source>硬件2发现新版本,请更新</source>
        <translation>하드웨어 2 새 버전이 있습니다. 업데이트하십시오</translation>
    </message>
    <message>
        <source>发现新版本,请更新</source>
        <translation>: 새 버전이 있습니다. 업데이트하십시오</translation>
    </message>
    <message>
        <source>软件</source>
        <translation>소프트웨어</translation>
    </message>
    <message>
        <source>硬件1</source>
        <translation>하드웨어 1</translation>
    </message>
    <message>
        <source>硬件2</source>
        <translation>하드웨어 2</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>기다려 주십시오</translation>
    </message>
    <message>
        <source>更新成功!</source>
        <translation>업데이트 완료!</translation>
    </message>
    <message>
        <source>更新失败!</source>
        <translation>업데이트 실패!</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>전혈</translation>
    </message>
    <message>
        <source>确认进行质控检测？</source>
        <translation>정도관리 검사를 진행하시겠습니까?</translation>
    </message>
    <message>
        <source>如做生化检测请返回主界面</source>
        <translation>생화학 검사는 메인 화면으로 돌아가십시오.</translation>
    </message>
</context>
<context>
    <name>Net3GConfigureDialog</name>
    <message>
        <source>连    接</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation>네트워크 연결 없음</translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation>서버에 연결됨</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>기다려 주십시오</translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>네트워크 연결 실패</translation>
    </message>
    <message>
        <source>已断开网络连接</source>
        <translation>네트워크 연결 끊김</translation>
    </message>
</context>
<context>
    <name>NetworkSetDialog</name>
    <message>
        <source>无线局域网</source>
        <translation>무선 LAN</translation>
    </message>
    <message>
        <source>蜂窝网络</source>
        <translation>셀룰러 네트워크</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>NumberInputPanel</name>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>NumberKeyBoardWidget</name>
    <message>
        <source>输入不能超出%1,请重新输入</source>
        <translation>%1 을(를) 초과할 수 없습니다. 다시 입력하십시오</translation>
    </message>
</context>
<context>
    <name>OfficeInterface</name>
    <message>
        <source>科室文件已损坏，已恢复默认科室</source>
        <translation>진료과 목록 파일이 손상되어 기본 진료과로 복원했습니다.</translation>
    </message>
    <message>
        <source>科室文件已损坏，已恢复默认科室；原文件保存为%1</source>
        <translation>진료과 목록 파일이 손상되어 기본 진료과로 복원했습니다. 손상된 파일은 %1로 보관했습니다.</translation>
    </message>
</context>
<context>
    <name>OfficesAddDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>请输入新增科室名称</source>
        <translation>부서 이름을 입력하세요</translation>
    </message>
    <message>
        <source>已有&apos;%1&apos;科室</source>
        <translation>‘%1’ 이미 있습니다!</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>저장 실패!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>저장됨</translation>
    </message>
    <message>
        <source>请输入新增科室:</source>
        <translation>새 부서 입력</translation>
    </message>
</context>
<context>
    <name>OfficesDelDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>只有一个科室，不能删除</source>
        <translation>마지막 부서는 삭제할 수 없습니다!</translation>
    </message>
    <message>
        <source>确定删除&apos;%1&apos;科室</source>
        <translation>‘%1’ 삭제?</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>삭제 실패!</translation>
    </message>
</context>
<context>
    <name>OfficesSelectDialog</name>
    <message>
        <source>全部</source>
        <translation>전체</translation>
    </message>
</context>
<context>
    <name>OfficesSetDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>增加科室</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>删除科室</source>
        <translation>삭제</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>撕蓝膜提示</source>
        <translation>청색 필름</translation>
    </message>
    <message>
        <source>水盒盘提示</source>
        <translation>수조 디스크</translation>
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
        <translation>병원:</translation>
    </message>
    <message>
        <source>手机号：</source>
        <translation>휴대폰:</translation>
    </message>
    <message>
        <source>经销商公司名：</source>
        <translation>대리점:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>OutputChipDialog</name>
    <message>
        <source>下一步</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>出舱中...</source>
        <translation>트레이 여는 중…</translation>
    </message>
    <message>
        <source>请将盘片放入机器</source>
        <translation>디스크를 트레이에 넣으십시오</translation>
    </message>
    <message>
        <source>进舱中...</source>
        <translation>트레이 닫는 중…</translation>
    </message>
    <message>
        <source>关闭舱门</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Please contact your local distributor or the manufacturer&apos;s service.</source>
        <translation>현지 대리점 또는 제조사 서비스에 문의하십시오.</translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>오류 코드: %1</translation>
    </message>
</context>
<context>
    <name>PagedRowsDialog</name>
    <message>
        <source>保存中</source>
        <translation>저장 중</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>请扫描盘片信息</source>
        <translation>QR 코드 스캔</translation>
    </message>
    <message>
        <source>复测：%1
请扫描盘片信息</source>
        <translation>재검사: %1
QR 코드 스캔</translation>
    </message>
    <message>
        <source>取消复测将无法校验上次检测结果。确认取消复测？</source>
        <translation>재검사를 취소하면 이전 결과를 확인할 수 없습니다. 재검사를 취소하시겠습니까?</translation>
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
        <translation>다시 표시 안 함</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>跳    过</source>
        <translation>건너뛰기</translation>
    </message>
    <message>
        <source>否</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>是</source>
        <translation>예</translation>
    </message>
    <message>
        <source>最新升级,无蓝膜版
请将样本加至三角孔,稀释液加至圆孔内即可上机检测</source>
        <translation>최신 버전, 파란 필름 없음
시료는 삼각형 구멍에, 희석액은 원형 구멍에 넣으십시오</translation>
    </message>
    <message>
        <source>盘片是否已撕掉蓝色膜?</source>
        <translation>디스크의 파란 필름을 제거했습니까?</translation>
    </message>
</context>
<context>
    <name>PassWordSettDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>现用密码：</source>
        <translation>현재 비밀번호:</translation>
    </message>
    <message>
        <source>新密码：</source>
        <translation>새 비밀번호:</translation>
    </message>
    <message>
        <source>确认新密码：</source>
        <translation>새 비밀번호 확인:</translation>
    </message>
    <message>
        <source>旧密码验证失败</source>
        <translation>현재 비밀번호가 틀렸습니다</translation>
    </message>
    <message>
        <source>两次输入的新密码不一致，请确认</source>
        <translation>새 비밀번호가 일치하지 않습니다</translation>
    </message>
    <message>
        <source>新旧密码不能相同</source>
        <translation>새 비밀번호가 기존과 같습니다</translation>
    </message>
    <message>
        <source>新密码不能为空</source>
        <translation>새 비밀번호를 입력하세요</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>저장 실패</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>저장됨</translation>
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
        <translation>이름:</translation>
    </message>
    <message>
        <source>*年    龄：</source>
        <translation>*나이:</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>세</translation>
    </message>
    <message>
        <source>月</source>
        <translation>개월</translation>
    </message>
    <message>
        <source>天</source>
        <translation>일</translation>
    </message>
    <message>
        <source>*性    别：</source>
        <translation>*성별:</translation>
    </message>
    <message>
        <source>病 历 号：</source>
        <translation>환자 ID:</translation>
    </message>
    <message>
        <source>科    室：</source>
        <translation>진료과:</translation>
    </message>
    <message>
        <source>病    区：</source>
        <translation>환자 유형:</translation>
    </message>
    <message>
        <source>身份证号：</source>
        <translation>신분증 번호:</translation>
    </message>
    <message>
        <source>带 * 为必填选项</source>
        <translation>* 표시 항목은 필수입니다</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>取    消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>男性</source>
        <translation>남성</translation>
    </message>
    <message>
        <source>女性</source>
        <translation>여성</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>请输入病人年龄</source>
        <translation>환자 나이를 입력하십시오</translation>
    </message>
    <message>
        <source>请输入正确的年龄</source>
        <translation>올바른 나이를 입력하십시오</translation>
    </message>
    <message>
        <source>超过18位！</source>
        <translation>18자를 초과했습니다!</translation>
    </message>
    <message>
        <source>未达到18位！</source>
        <translation>18자가 되지 않습니다!</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>분석을 취소하시겠습니까? 디스크는 폐기됩니다!</translation>
    </message>
</context>
<context>
    <name>PatientTypeSelectDialog</name>
    <message>
        <source>全    部</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>门    诊</source>
        <translation>외래 환자</translation>
    </message>
    <message>
        <source>门诊</source>
        <translation>외래 환자</translation>
    </message>
    <message>
        <source>住    院</source>
        <translation>입원 환자</translation>
    </message>
    <message>
        <source>住院</source>
        <translation>입원 환자</translation>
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
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>PrintCustomDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>打印测试页</source>
        <translation>테스트 페이지</translation>
    </message>
    <message>
        <source>自动打印</source>
        <translation>자동 인쇄</translation>
    </message>
    <message>
        <source>提示打印</source>
        <translation>확인 후 인쇄</translation>
    </message>
    <message>
        <source>不打印</source>
        <translation>인쇄 안 함</translation>
    </message>
    <message>
        <source>热敏报告单</source>
        <translation>감열 보고서</translation>
    </message>
    <message>
        <source>A4报告单</source>
        <translation>A4 보고서</translation>
    </message>
    <message>
        <source>A5报告单</source>
        <translation>A5 보고서</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>프린터가 연결되어 있지 않습니다!</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>인쇄 실패, 프린터를 확인하십시오!</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>용지가 없습니다. 용지를 교체하십시오</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>인쇄 중</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>我已阅读并同意《隐私政策》</source>
        <translation>개인정보 처리방침을 읽었으며 동의합니다</translation>
    </message>
</context>
<context>
    <name>ProgressBarSplashScreen</name>
    <message>
        <source>系统自检中...</source>
        <translation>자가 점검 중...</translation>
    </message>
</context>
<context>
    <name>ProjectDialog</name>
    <message>
        <source>工程：</source>
        <translation>프로젝트:</translation>
    </message>
    <message>
        <source>工程名称</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>保存工程</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>离心过程</source>
        <translation>원심 과정</translation>
    </message>
    <message>
        <source>进舱</source>
        <translation>넣기</translation>
    </message>
    <message>
        <source>出舱</source>
        <translation>꺼내기</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>실행</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>수정</translation>
    </message>
    <message>
        <source>任务：</source>
        <translation>검사:</translation>
    </message>
    <message>
        <source>任务名称</source>
        <translation>항목</translation>
    </message>
    <message>
        <source>检测类型</source>
        <translation>방법</translation>
    </message>
    <message>
        <source>终点法</source>
        <translation>종말점</translation>
    </message>
    <message>
        <source>速率法</source>
        <translation>속도법</translation>
    </message>
    <message>
        <source>检测孔位</source>
        <translation>측정 홀</translation>
    </message>
    <message>
        <source>比对孔位</source>
        <translation>대조 홀</translation>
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
        <translation>종말 종류</translation>
    </message>
    <message>
        <source>定时</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>比较</source>
        <translation>비교</translation>
    </message>
    <message>
        <source>出厂结果=</source>
        <translation>출고 결과=</translation>
    </message>
    <message>
        <source>出厂指数=</source>
        <translation>출고 지수=</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>하한</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>상한</translation>
    </message>
    <message>
        <source>终点阈值</source>
        <translation>임계값</translation>
    </message>
    <message>
        <source>弹性范围</source>
        <translation>허용 범위</translation>
    </message>
    <message>
        <source>无效项目</source>
        <translation>잘못된 항목</translation>
    </message>
    <message>
        <source>选中项目名称无效，请删除该项目！</source>
        <translation>선택한 항목 이름이 잘못되었습니다. 삭제하십시오!</translation>
    </message>
    <message>
        <source>没有任务或未选中任务,请先添加并选中任务！</source>
        <translation>선택된 항목이 없습니다. 먼저 항목을 추가하고 선택하십시오!</translation>
    </message>
    <message>
        <source>无效名称</source>
        <translation>잘못된 이름</translation>
    </message>
    <message>
        <source>工程名为空，请输入正确的工程名称！</source>
        <translation>프로젝트 이름이 비어 있습니다. 이름을 입력하십시오!</translation>
    </message>
    <message>
        <source>工程名包含非法字符，请输入正确的工程名称！</source>
        <translation>프로젝트 이름에 사용할 수 없는 문자가 있습니다!</translation>
    </message>
    <message>
        <source>工程名长度超过限制，请输入正确的工程名称！</source>
        <translation>프로젝트 이름이 너무 깁니다!</translation>
    </message>
    <message>
        <source>无项目</source>
        <translation>항목 없음</translation>
    </message>
    <message>
        <source>工程内无有效项目，请添加相应的项目！</source>
        <translation>프로젝트에 유효한 항목이 없습니다. 항목을 추가하십시오!</translation>
    </message>
    <message>
        <source>有一个或者多个同名项目！</source>
        <translation>이름이 같은 항목이 있습니다!</translation>
    </message>
    <message>
        <source>加载工程失败：</source>
        <translation>프로젝트 로드 실패: </translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>저장 실패</translation>
    </message>
    <message>
        <source>工程保存失败：</source>
        <translation>프로젝트가 저장되지 않았습니다: </translation>
    </message>
    <message>
        <source>无效工程！</source>
        <translation>잘못된 프로젝트!</translation>
    </message>
    <message>
        <source>无有效工程，请载入或新建工程后再开始检测！</source>
        <translation>유효한 프로젝트가 없습니다. 검사 전에 열거나 만드십시오!</translation>
    </message>
    <message>
        <source>无项目！</source>
        <translation>항목 없음!</translation>
    </message>
    <message>
        <source>无有效项目，请增加项目以进行检测！</source>
        <translation>유효한 항목이 없습니다. 검사 전에 항목을 추가하십시오!</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>위로</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>아래로</translation>
    </message>
    <message>
        <source>载入</source>
        <translation>불러오기</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>正转</source>
        <translation>정회전</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>역회전</translation>
    </message>
    <message>
        <source>电机转动</source>
        <translation>모터 회전</translation>
    </message>
    <message>
        <source>电机停止</source>
        <translation>모터 정지</translation>
    </message>
    <message>
        <source>转动方向</source>
        <translation>회전 방향</translation>
    </message>
    <message>
        <source>正反转</source>
        <translation>정역 회전</translation>
    </message>
    <message>
        <source>次</source>
        <translation>회</translation>
    </message>
    <message>
        <source>转</source>
        <translation>rpm</translation>
    </message>
    <message>
        <source>设定转速</source>
        <translation>속도 설정</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>지연</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>초</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>온도</translation>
    </message>
    <message>
        <source>加减速</source>
        <translation>가감속</translation>
    </message>
    <message>
        <source>低速</source>
        <translation>저속</translation>
    </message>
    <message>
        <source>高速</source>
        <translation>고속</translation>
    </message>
    <message>
        <source>慢加速时间</source>
        <translation>가속 시간</translation>
    </message>
    <message>
        <source>快减速时间</source>
        <translation>감속 시간</translation>
    </message>
    <message>
        <source>慢加速</source>
        <translation>천천히 가속</translation>
    </message>
    <message>
        <source>目标速度</source>
        <translation>목표 속도</translation>
    </message>
    <message>
        <source>慢减速</source>
        <translation>천천히 감속</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>删除失败!</source>
        <translation>삭제 실패!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>삭제되었습니다!</translation>
    </message>
    <message>
        <source>切换失败!</source>
        <translation>전환 실패!</translation>
    </message>
    <message>
        <source>切换成功!</source>
        <translation>전환되었습니다!</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>没有工程文件</source>
        <translation>프로젝트 파일 없음</translation>
    </message>
</context>
<context>
    <name>QCChkTypeSelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>上    传</source>
        <translation>전송</translation>
    </message>
    <message>
        <source>请选择要查询的试剂盒类型:</source>
        <translation>조회할 키트 종류를 선택하십시오:</translation>
    </message>
    <message>
        <source>没有质控项目！</source>
        <translation>정도관리 항목이 없습니다!</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>전송 중</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>전송 완료!</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>종합 생화학 디스크</translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation>간기능 디스크</translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation>신기능 디스크</translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation>간신기능 디스크</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>데모 키트</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>전해질 디스크</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>심근효소 디스크</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>당지질 디스크</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>응급 디스크</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>심근효소 당지질 디스크</translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation>동결건조 간기능 디스크</translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation>동결건조 신기능 디스크</translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation>동결건조 전해질 디스크</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>동결건조 응급 디스크</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>심혈관 위험 디스크</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>동결건조 심혈관 위험 디스크</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>종합 생화학 20항목 디스크</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>동결건조 당지질 디스크</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>동결건조 종합 생화학 디스크</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>동결건조 간신기능 디스크</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>통풍 디스크</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>건강검진 디스크</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>췌장 디스크</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>혈중 암모니아 디스크</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>수술 전 디스크</translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation>간담도 디스크</translation>
    </message>
</context>
<context>
    <name>QCDateTimeSelectDialog</name>
    <message>
        <source>开始时间:</source>
        <translation>시작 시간:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>종료 시간:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>조회</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>打    印</source>
        <translation>인쇄</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>프린터가 연결되어 있지 않습니다!</translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>결과 보고서를 인쇄하시겠습니까?</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>인쇄 중</translation>
    </message>
    <message>
        <source>试剂盒类型: %1</source>
        <translation>키트 종류: %1</translation>
    </message>
</context>
<context>
    <name>QCSelectLotDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>请选择要查询的批号:</source>
        <translation>조회할 로트를 선택하십시오:</translation>
    </message>
    <message>
        <source>没有质控批号！</source>
        <translation>정도관리 로트가 없습니다!</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>肛肠科</source>
        <translation>항문외과</translation>
    </message>
    <message>
        <source>心血管内科</source>
        <translation>심장내과</translation>
    </message>
    <message>
        <source>急诊科</source>
        <translation>응급의학과</translation>
    </message>
    <message>
        <source>ICU</source>
        <translation>중환자실</translation>
    </message>
    <message>
        <source>消化内科</source>
        <translation>소화기내과</translation>
    </message>
    <message>
        <source>肿瘤内科</source>
        <translation>종양내과</translation>
    </message>
    <message>
        <source>神经内科</source>
        <translation>신경과</translation>
    </message>
    <message>
        <source>肿瘤外科</source>
        <translation>종양외과</translation>
    </message>
    <message>
        <source>普外科</source>
        <translation>일반외과</translation>
    </message>
    <message>
        <source>骨科</source>
        <translation>정형외과</translation>
    </message>
    <message>
        <source>神经外科</source>
        <translation>신경외과</translation>
    </message>
    <message>
        <source>产科</source>
        <translation>산과</translation>
    </message>
    <message>
        <source>妇科</source>
        <translation>부인과</translation>
    </message>
    <message>
        <source>儿科</source>
        <translation>소아과</translation>
    </message>
    <message>
        <source>外科</source>
        <translation>외과</translation>
    </message>
    <message>
        <source>内科</source>
        <translation>내과</translation>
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
        <translation>로트 추가</translation>
    </message>
    <message>
        <source>查询已有批号</source>
        <translation>로트 조회</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>RRSelectAgeDialog</name>
    <message>
        <source>成    人</source>
        <translation>성인</translation>
    </message>
    <message>
        <source>儿    童</source>
        <translation>어린이</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>RRSelectSexDialog</name>
    <message>
        <source>男    性</source>
        <translation>남성</translation>
    </message>
    <message>
        <source>女    性</source>
        <translation>여성</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>RRSetDialog</name>
    <message>
        <source>保    存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>K+(血清)</source>
        <translation>K+(혈청)</translation>
    </message>
    <message>
        <source>K+(其他)</source>
        <translation>K+(기타)</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>저장됨</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>저장 실패</translation>
    </message>
</context>
<context>
    <name>RangeSetDialog</name>
    <message>
        <source>保    存</source>
        <translation>저장</translation>
    </message>
</context>
<context>
    <name>ReferenceRangeInterface</name>
    <message>
        <source>参考范围文件已损坏，暂用默认参考范围</source>
        <translation>참고 범위 파일이 손상되어 당분간 기본 참고 범위를 사용합니다.</translation>
    </message>
    <message>
        <source>参考范围文件已损坏，已恢复默认参考范围；原文件保存为%1</source>
        <translation>참고 범위 파일이 손상되어 기본 참고 범위로 복원했습니다. 손상된 파일은 %1로 보관했습니다.</translation>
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
        <translation>*이 내용은 직접 연결된 프린터의 A4/A5 보고서 오른쪽 위에 인쇄됩니다</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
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
        <translation>병원 이름</translation>
    </message>
    <message>
        <source>科    室</source>
        <translation>진료과</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>ResultDialog</name>
    <message>
        <source>生化查询</source>
        <translation>생화학 조회</translation>
    </message>
    <message>
        <source>质控查询</source>
        <translation>정도관리 조회</translation>
    </message>
    <message>
        <source>数据线上传</source>
        <translation>케이블 전송</translation>
    </message>
    <message>
        <source>网络上传</source>
        <translation>네트워크 전송</translation>
    </message>
    <message>
        <source>TCP上传</source>
        <translation>TCP 전송</translation>
    </message>
    <message>
        <source>报错查询</source>
        <translation>오류 조회</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>전송 중</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>전송 완료!</translation>
    </message>
    <message>
        <source>数据线端口写入失败!</source>
        <translation>케이블 포트 쓰기 실패!</translation>
    </message>
    <message>
        <source>未连接至目标网络!</source>
        <translation>대상 네트워크에 연결되지 않았습니다!</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>전송 시간 초과!</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>통신 화면에서 네트워크를 설정하십시오</translation>
    </message>
</context>
<context>
    <name>ResultOutputDialog</name>
    <message>
        <source>打    印</source>
        <translation>인쇄</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>上    传</source>
        <translation>전송</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>演示用检测结果</source>
        <translation>데모 결과</translation>
    </message>
    <message>
        <source>生化检验报告单</source>
        <translation>생화학 검사 보고서</translation>
    </message>
    <message>
        <source>姓名: %1</source>
        <translation>이름: %1</translation>
    </message>
    <message>
        <source>病历号: %1</source>
        <translation>환자 ID: %1</translation>
    </message>
    <message>
        <source>性别: %1</source>
        <translation>성별: %1</translation>
    </message>
    <message>
        <source>年龄: %1</source>
        <translation>나이: %1</translation>
    </message>
    <message>
        <source>科室:   %1</source>
        <translation>진료과:   %1</translation>
    </message>
    <message>
        <source>病区: %1</source>
        <translation>환자 유형: %1</translation>
    </message>
    <message>
        <source>样本类型: %1</source>
        <translation>검체 유형: %1</translation>
    </message>
    <message>
        <source>身份证号: %1</source>
        <translation>신분증: %1</translation>
    </message>
    <message>
        <source>盘片批号: %1</source>
        <translation>로트: %1</translation>
    </message>
    <message>
        <source>报告时间: %1</source>
        <translation>보고 시간: %1</translation>
    </message>
    <message>
        <source>检验医师: </source>
        <translation>검사자: </translation>
    </message>
    <message>
        <source>审核医师: </source>
        <translation>확인자: </translation>
    </message>
    <message>
        <source>本次检验结果仅对该样本负责</source>
        <translation>이 결과는 해당 검체에만 적용됩니다</translation>
    </message>
    <message>
        <source>故障码: %1</source>
        <translation>오류 코드: %1</translation>
    </message>
    <message>
        <source>报告时间：%1</source>
        <translation>보고 시간: %1</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>프린터가 연결되어 있지 않습니다!</translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>결과 보고서를 인쇄하시겠습니까?</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>인쇄 실패, 프린터를 확인하십시오!</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>용지가 없습니다. 용지를 교체하십시오</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>인쇄 중</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>항목</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>결과</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>표시</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>참고 범위</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>단위</translation>
    </message>
</context>
<context>
    <name>ResultTableDialog</name>
    <message>
        <source>姓名</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>날짜</translation>
    </message>
    <message>
        <source>性别</source>
        <translation>성별</translation>
    </message>
    <message>
        <source>年龄</source>
        <translation>나이</translation>
    </message>
    <message>
        <source>病历号</source>
        <translation>환자 ID</translation>
    </message>
    <message>
        <source>科室</source>
        <translation>진료과</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>검사 항목</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>上    传</source>
        <translation>전송</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>没有相关记录！</source>
        <translation>해당 기록이 없습니다!</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>종합 생화학 디스크</translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation>간기능 디스크</translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation>신기능 디스크</translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation>간신기능 디스크</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>데모 키트</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>전해질 디스크</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>심근효소 디스크</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>당지질 디스크</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>응급 디스크</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>심근효소 당지질 디스크</translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation>동결건조 간기능 디스크</translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation>동결건조 신기능 디스크</translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation>동결건조 전해질 디스크</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>동결건조 응급 디스크</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>심혈관 위험 디스크</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>동결건조 심혈관 위험 디스크</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>종합 생화학 20항목 디스크</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>동결건조 당지질 디스크</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>동결건조 종합 생화학 디스크</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>동결건조 간신기능 디스크</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>통풍 디스크</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>건강검진 디스크</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>췌장 디스크</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>혈중 암모니아 디스크</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>수술 전 디스크</translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation>간담도 디스크</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>세</translation>
    </message>
    <message>
        <source>月</source>
        <translation>개월</translation>
    </message>
    <message>
        <source>天</source>
        <translation>일</translation>
    </message>
    <message>
        <source>男</source>
        <translation>남성</translation>
    </message>
    <message>
        <source>女</source>
        <translation>여성</translation>
    </message>
</context>
<context>
    <name>SampleTypeSelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>전혈</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>혈청</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>혈장</translation>
    </message>
</context>
<context>
    <name>SelectControlTypeDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>非血清基质质控</source>
        <translation>비혈청 기질
정도관리</translation>
    </message>
    <message>
        <source>血清基质质控</source>
        <translation>혈청 기질
정도관리</translation>
    </message>
</context>
<context>
    <name>SelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>SelectLotDialog</name>
    <message>
        <source>请选择要修改的批号:</source>
        <translation>변경할 로트를 선택하십시오:</translation>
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
        <translation>외래 환자</translation>
    </message>
    <message>
        <source>住    院</source>
        <translation>입원 환자</translation>
    </message>
    <message>
        <source>门诊</source>
        <translation>외래 환자</translation>
    </message>
    <message>
        <source>住院</source>
        <translation>입원 환자</translation>
    </message>
</context>
<context>
    <name>SelectProjectDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>SelectSexDialog</name>
    <message>
        <source>取    消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>女    性</source>
        <translation>여성</translation>
    </message>
    <message>
        <source>男    性</source>
        <translation>남성</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>기타</translation>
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
        <translation>전혈</translation>
    </message>
    <message>
        <source>血    清</source>
        <translation>혈청</translation>
    </message>
    <message>
        <source>血    浆</source>
        <translation>혈장</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>전혈</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>혈청</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>혈장</translation>
    </message>
</context>
<context>
    <name>SelfChk</name>
    <message>
        <source>温馨提示：</source>
        <translation>안내:</translation>
    </message>
    <message>
        <source>检测到当前环境温度低于15℃，建议在15℃以上使用仪器，以保证控制系统的正常工作。请点击是以继续操作。</source>
        <translation>실내 온도가 15 °C 미만입니다. 15 °C 이상에서 사용하십시오. 계속하려면 예를 누르십시오.</translation>
    </message>
    <message>
        <source>请联系当地经销商或</source>
        <translation>현지 대리점 또는 다음으로 문의하십시오: </translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>오류 코드: %1</translation>
    </message>
    <message>
        <source>光学参数文件已损坏，请联系售后服务</source>
        <translation>광학 파라미터 파일이 손상되었습니다. 서비스 센터에 문의하십시오.</translation>
    </message>
    <message>
        <source>光学参数无法读取，未进行光学自检</source>
        <translation>광학 파라미터를 읽을 수 없어 광학 자가 점검을 하지 않았습니다.</translation>
    </message>
    <message>
        <source>请在工程界面重新保存光学参数</source>
        <translation>엔지니어링 화면에서 광학 파라미터를 다시 저장하십시오.</translation>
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
        <translation>*병원:</translation>
    </message>
    <message>
        <source>*手机号：</source>
        <translation>*휴대폰:</translation>
    </message>
    <message>
        <source>*经销商公司名：</source>
        <translation>*대리점:</translation>
    </message>
    <message>
        <source>请准确填写经销商公司名称，无经销商请填写“无”</source>
        <translation>대리점 회사명을 정확히 입력하고, 대리점이 없으면 &quot;없음&quot;을 입력하십시오</translation>
    </message>
    <message>
        <source>请确认信息无误，以便货物正确送达</source>
        <translation>물품이 올바르게 배송되도록 정보를 확인하십시오</translation>
    </message>
    <message>
        <source>提    交</source>
        <translation>제출</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>请输入信息！</source>
        <translation>모든 항목을 입력하십시오!</translation>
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
        <translation>모터 시작</translation>
    </message>
    <message>
        <source>出  舱</source>
        <translation>트레이 열기</translation>
    </message>
    <message>
        <source>温度校正</source>
        <translation>온도 보정</translation>
    </message>
    <message>
        <source>电机停止</source>
        <translation>모터 정지</translation>
    </message>
    <message>
        <source>进  舱</source>
        <translation>트레이 닫기</translation>
    </message>
    <message>
        <source>读取定位</source>
        <translation>위치 읽기</translation>
    </message>
    <message>
        <source>IR设置</source>
        <translation>IR 설정</translation>
    </message>
    <message>
        <source>保存配置</source>
        <translation>설정 저장</translation>
    </message>
    <message>
        <source>正向启动</source>
        <translation>정방향</translation>
    </message>
    <message>
        <source>LED测试</source>
        <translation>LED 테스트</translation>
    </message>
    <message>
        <source>反向启动</source>
        <translation>역방향</translation>
    </message>
    <message>
        <source>强制曝光</source>
        <translation>강제 노출</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>范围:-9.00至9.00</source>
        <translation>범위: -9.00~9.00</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>온도</translation>
    </message>
    <message>
        <source>电机速度</source>
        <translation>모터 속도</translation>
    </message>
    <message>
        <source>检测值</source>
        <translation>측정값</translation>
    </message>
    <message>
        <source>出厂值</source>
        <translation>출하값</translation>
    </message>
    <message>
        <source>氙灯测试</source>
        <translation>제논 램프 테스트</translation>
    </message>
    <message>
        <source>请关闭舱门!</source>
        <translation>트레이를 닫으십시오!</translation>
    </message>
    <message>
        <source>请放入盘片!</source>
        <translation>디스크를 넣으십시오!</translation>
    </message>
    <message>
        <source>请停止电机转动!</source>
        <translation>모터를 정지하십시오!</translation>
    </message>
    <message>
        <source>设置成功!</source>
        <translation>설정 완료!</translation>
    </message>
    <message>
        <source>是否进行温度校正?</source>
        <translation>온도 보정을 하시겠습니까?</translation>
    </message>
    <message>
        <source>校正成功</source>
        <translation>보정 성공</translation>
    </message>
    <message>
        <source>校正失败</source>
        <translation>보정 실패</translation>
    </message>
    <message>
        <source>故障码：0214!</source>
        <translation>고장 코드: 0214!</translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation>저장 실패!</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>저장 완료!</translation>
    </message>
    <message>
        <source>请启动电机!</source>
        <translation>모터를 시작하십시오!</translation>
    </message>
    <message>
        <source>电机异常!</source>
        <translation>모터 이상!</translation>
    </message>
    <message>
        <source>故障码：%1!</source>
        <translation>고장 코드: %1!</translation>
    </message>
</context>
<context>
    <name>SetLanguageDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>开启权限管理</source>
        <translation>계정 관리 사용</translation>
    </message>
    <message>
        <source>编辑账户</source>
        <translation>계정 편집</translation>
    </message>
    <message>
        <source>请输入管理员密码</source>
        <translation>관리자 비밀번호를 입력하십시오</translation>
    </message>
    <message>
        <source>密码输入错误</source>
        <translation>비밀번호가 틀렸습니다</translation>
    </message>
    <message>
        <source>开启“账户管理”将开启设备登录权限功能，确认开启？</source>
        <translation>계정 관리를 켜면 장비 로그인이 필요합니다. 켜시겠습니까?</translation>
    </message>
    <message>
        <source>保存失败，请确认后重试！</source>
        <translation>저장 실패, 확인 후 다시 시도하십시오!</translation>
    </message>
    <message>
        <source>开启成功，重启后生效</source>
        <translation>켜졌습니다. 다시 시작하면 적용됩니다</translation>
    </message>
    <message>
        <source>关闭成功，重启后生效</source>
        <translation>꺼졌습니다. 다시 시작하면 적용됩니다</translation>
    </message>
</context>
<context>
    <name>SettingsPages</name>
    <message>
        <source>%1：请输入正确的数值</source>
        <translation>%1: 올바른 숫자를 입력하십시오</translation>
    </message>
    <message>
        <source>%1：低值不能高于高值</source>
        <translation>%1: 하한이 상한보다 클 수 없습니다</translation>
    </message>
</context>
<context>
    <name>SettingsStyle</name>
    <message>
        <source>保存失败</source>
        <translation>저장 실패</translation>
    </message>
</context>
<context>
    <name>SexSelectDialog</name>
    <message>
        <source>全    部</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>男</source>
        <translation>남성</translation>
    </message>
    <message>
        <source>女</source>
        <translation>여성</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>기타</translation>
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
        <translation>계정</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>권한</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>新    增</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>编    辑</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>管理员</source>
        <translation>관리자</translation>
    </message>
    <message>
        <source>普通用户</source>
        <translation>일반 사용자</translation>
    </message>
    <message>
        <source>请选择有效数据后重试！</source>
        <translation>행을 선택한 후 다시 시도하십시오!</translation>
    </message>
    <message>
        <source>确认删除当前行</source>
        <translation>이 행을 삭제하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>ShutDownDialog</name>
    <message>
        <source>请关闭电源</source>
        <translation>전원을 끄십시오</translation>
    </message>
</context>
<context>
    <name>SoundSetDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>무음</translation>
    </message>
    <message>
        <source>提示音</source>
        <translation>알림음</translation>
    </message>
    <message>
        <source>按键音</source>
        <translation>키 소리</translation>
    </message>
</context>
<context>
    <name>SystemSettingDialog</name>
    <message>
        <source>设备信息</source>
        <translation>장비 정보</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>날짜 및 시간</translation>
    </message>
    <message>
        <source>通    讯</source>
        <translation>통신</translation>
    </message>
    <message>
        <source>声音设置</source>
        <translation>소리</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>波特率设置</source>
        <translation>전송 속도</translation>
    </message>
    <message>
        <source> 报告单 </source>
        <translation>보고서</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>검체 유형</translation>
    </message>
    <message>
        <source>备份日志</source>
        <translation>로그 백업</translation>
    </message>
    <message>
        <source>恢复参数</source>
        <translation>광학 초기화</translation>
    </message>
    <message>
        <source> 数据库 </source>
        <translation>데이터베이스</translation>
    </message>
    <message>
        <source>操作设置</source>
        <translation>작업 설정</translation>
    </message>
    <message>
        <source>调    试</source>
        <translation>디버그</translation>
    </message>
    <message>
        <source>恢复出厂</source>
        <translation>공장 초기화</translation>
    </message>
    <message>
        <source>权限管理</source>
        <translation>계정 관리</translation>
    </message>
    <message>
        <source>LIS设置</source>
        <translation>LIS</translation>
    </message>
    <message>
        <source>定标修改</source>
        <translation>보정 수정</translation>
    </message>
    <message>
        <source>更新定标</source>
        <translation>보정 가져오기</translation>
    </message>
    <message>
        <source>触摸屏校准</source>
        <translation>터치 보정</translation>
    </message>
    <message>
        <source>危急值</source>
        <translation>위험값</translation>
    </message>
    <message>
        <source>质控参数</source>
        <translation>QC 매개변수</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>기다려 주십시오</translation>
    </message>
    <message>
        <source>请插入U盘</source>
        <translation>USB 디스크를 넣으십시오</translation>
    </message>
    <message>
        <source>备份成功</source>
        <translation>백업 완료</translation>
    </message>
    <message>
        <source>备份失败</source>
        <translation>백업 실패</translation>
    </message>
    <message>
        <source>参数将恢复至出厂，是否恢复</source>
        <translation>매개변수가 공장값으로 돌아갑니다. 초기화하시겠습니까?</translation>
    </message>
    <message>
        <source>将恢复至出厂设置，是否恢复</source>
        <translation>장비가 공장 설정으로 돌아갑니다. 복원하시겠습니까?</translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation>보정 파일이 없습니다</translation>
    </message>
    <message>
        <source>文件打开失败</source>
        <translation>파일을 열 수 없습니다</translation>
    </message>
    <message>
        <source>文件解析失败</source>
        <translation>파일을 해석할 수 없습니다</translation>
    </message>
    <message>
        <source>更新成功</source>
        <translation>업데이트 완료</translation>
    </message>
    <message>
        <source>更新失败</source>
        <translation>업데이트 실패</translation>
    </message>
    <message>
        <source>开始进行屏幕校准？</source>
        <translation>터치스크린 보정을 시작하시겠습니까?</translation>
    </message>
    <message>
        <source>参数恢复失败</source>
        <translation>매개변수 복원 실패</translation>
    </message>
</context>
<context>
    <name>TVXWiFiButton</name>
    <message>
        <source>已连接</source>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>기다려 주십시오</translation>
    </message>
    <message>
        <source>安全</source>
        <translation>보안</translation>
    </message>
    <message>
        <source>开放</source>
        <translation>개방</translation>
    </message>
</context>
<context>
    <name>TavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation>공백</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>영문</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>小写</source>
        <translation>소문자</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>대문자</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>TestModeSetDialog</name>
    <message>
        <source>体检</source>
        <translation>건강검진</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>TipDialog</name>
    <message>
        <source>全血</source>
        <translation>전혈</translation>
    </message>
    <message>
        <source>02081 样本加样量不足或样本中小凝块堵塞流道。请根据引导完成报错分析。</source>
        <translation>02081 검체 부족 또는 응고물이 유로를 막았습니다. 안내에 따라 오류를 분석하십시오.</translation>
    </message>
    <message>
        <source>血清/血浆</source>
        <translation>혈청/혈장</translation>
    </message>
    <message>
        <source>有残留</source>
        <translation>잔여물 있음</translation>
    </message>
    <message>
        <source>请选择您使用的样本类型：</source>
        <translation>사용한 검체 유형을 선택하십시오:</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>디스크 오류입니다. 새 디스크로 검사하십시오. 오류가 반복되면 검사를 중단하고 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>软件运行异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>소프트웨어 오류입니다. 검사 전에 분석기를 다시 시작하십시오. 오류가 반복되면 검사를 중단하고 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>0206  电机转速异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0206  모터 속도 오류입니다. 분석기를 다시 시작하십시오. 오류가 반복되면 검사를 중단하고 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污。</source>
        <translation>0214  광학 창이 더럽습니다.</translation>
    </message>
    <message>
        <source>0215  软件运行异常。</source>
        <translation>0215  소프트웨어 오류입니다.</translation>
    </message>
    <message>
        <source>0216  软件运行异常。</source>
        <translation>0216  소프트웨어 오류입니다.</translation>
    </message>
    <message>
        <source>软件运行异常</source>
        <translation>소프트웨어 오류</translation>
    </message>
    <message>
        <source>02082  样本与稀释液加反。请更换试剂盘，正确加样后检测。</source>
        <translation>02082  검체와 희석액이 바뀌었습니다. 새 디스크에 올바르게 넣어 검사하십시오.</translation>
    </message>
    <message>
        <source>02133  仪器控温异常，仪器正常使用环境温度范围为10-30℃，若环境温度正常,请中断检测并联系当地经销商或%1。</source>
        <translation>02133  온도 제어 오류입니다. 사용 온도는 10-30 °C 입니다. 실내 온도가 정상이면 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0214  광학 창이 더럽습니다. 분석기를 다시 시작하십시오. 오류가 반복되면 검사를 중단하고 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>0240  稀释液可能受污染，请更换稀释液进行检测。</source>
        <translation>0240  희석액이 오염되었을 수 있습니다. 새 희석액으로 검사하십시오.</translation>
    </message>
    <message>
        <source>0250  试剂盘运输或储存期间温度失控导致试剂盘异常，如重复报错，请联系经销商。</source>
        <translation>0250  운송 또는 보관 중 디스크 온도 이상입니다. 반복되면 대리점에 문의하십시오.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输或超温储存（超过2-8℃）的情况。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>디스크 오류입니다. 새 디스크로 검사하십시오. 2-8 °C 보관 여부를 확인하십시오. 반복되면 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>0235  全血样本可能凝血或者血容积过高堵塞流道，建议离心成血清或者血浆进行检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0235  전혈이 응고되었거나 헤마토크릿이 높습니다. 혈청 또는 혈장으로 원심분리하여 검사하십시오. 반복되면 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>02134  仪器内部超温，需清理或更换仪器后部风扇防尘海绵。为方便操作，仪器将会自动关机，防尘海绵更换步骤请参照说明书。</source>
        <translation>02134  장비 내부 과열입니다. 후면 팬의 방진 스펀지를 청소하거나 교체하십시오. 장비가 꺼집니다. 설명서를 참조하십시오.</translation>
    </message>
    <message>
        <source>02081  血样加样量不足或样本中小凝块堵塞流道。请更换试剂盘并加入足量合格抗凝样本检测。</source>
        <translation>02081  검체량이 부족하거나 작은 응고물이 유로를 막았습니다. 새 디스크에 충분한 항응고 검체를 넣어 검사하십시오.</translation>
    </message>
    <message>
        <source>0209  稀释液加样不足。请查看加样枪并确保吸头插紧，更换试剂盘并加入足量稀释液进行检测。</source>
        <translation>0209  희석액이 부족합니다. 피펫과 팁을 확인하고 새 디스크에 충분한 희석액을 넣어 검사하십시오.</translation>
    </message>
    <message>
        <source>0231  样本严重溶血，请重新采血后检测。</source>
        <translation>0231  심한 용혈입니다. 새로 채혈하여 검사하십시오.</translation>
    </message>
    <message>
        <source>0232  样本脂血程度较高，可以高速离心处理样本后吸取脂层以下合格的血浆复测，勿稀释样本。如重复报错，请选用其他方式检测。</source>
        <translation>0232  지방혈이 심합니다. 고속 원심분리 후 지방층 아래 혈장으로 재검사하고 희석하지 마십시오. 반복되면 다른 방법을 사용하십시오.</translation>
    </message>
    <message>
        <source>0236  光源故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0236  광원 고장입니다. 오류가 반복되면 검사를 중단하고 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>请确认采血管抗凝剂是否错误。使用含EDTA成分采血管采血，会导致Ca、Mg、ALP项目出异常低值或不出值，K+异常高值。</source>
        <translation>채혈관의 항응고제를 확인하십시오. EDTA 채혈관은 Ca, Mg, ALP 를 비정상적으로 낮게(또는 결과 없음), K+ 를 높게 만듭니다.</translation>
    </message>
    <message>
        <source>稀释液使用错误。使用生理盐水做稀释液会导致K+、Na+、Cl-的检测结果出现异常高值，请更换合格的稀释液进行检测。</source>
        <translation>희석액 오류입니다. 생리식염수는 K+, Na+, Cl- 를 비정상적으로 높게 만듭니다. 올바른 희석액으로 검사하십시오.</translation>
    </message>
    <message>
        <source>稀释液使用错误。不合格的稀释液如：自来水、矿泉水等会导致离子项目的检测结果出现异常高值，请更换合格的稀释液进行检测。</source>
        <translation>희석액 오류입니다. 수돗물이나 생수는 이온 결과를 비정상적으로 높게 만듭니다. 올바른 희석액으로 검사하십시오.</translation>
    </message>
    <message>
        <source>光学窗口脏污，请清洁后重启仪器再用于样本检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>광학 창이 더럽습니다. 청소 후 분석기를 다시 시작하십시오. 반복되면 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>희석액이 너무 많습니다. 양을 확인하고 다시 검사하십시오. 반복되면 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>0304 硬件故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0304 하드웨어 고장입니다. 반복되면 현지 대리점 또는 %1 에 문의하십시오.</translation>
    </message>
    <message>
        <source>为保证分析仪的正常控温能力，请关闭仪器并按照说明书中的流程清理或更换仪器后部风扇上的防尘海绵。</source>
        <translation>온도 제어를 위해 장비를 끄고 설명서에 따라 후면 팬의 방진 스펀지를 청소하거나 교체하십시오.</translation>
    </message>
    <message>
        <source>0237  样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>0237  검체 이상이 암모니아 결과에 영향을 줍니다. 심한 황달 혈장은 1:1 희석 후 재검사하십시오(전혈 희석 금지).</translation>
    </message>
    <message>
        <source>02135  温度采集软件故障，请关闭电源后重新开机。</source>
        <translation>02135  온도 측정 소프트웨어 오류입니다. 전원을 껐다가 다시 켜십시오.</translation>
    </message>
    <message>
        <source>结果极度异常, 请尽快处理。</source>
        <translation>결과가 매우 비정상입니다. 즉시 조치하십시오.</translation>
    </message>
    <message>
        <source>主动取消检测。</source>
        <translation>사용자가 분석을 취소했습니다.</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>确  定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>未知的故障码：%1</source>
        <translation>알 수 없는 오류 코드: %1</translation>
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
        <translation>터치 보정</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>触摸存在偏移，请重新校准！</source>
        <translation>터치가 어긋났습니다. 다시 보정하십시오!</translation>
    </message>
    <message>
        <source>开始进行屏幕校准？</source>
        <translation>화면 보정을 시작하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>TsCalibrateDialog</name>
    <message>
        <source>未检测到触摸屏，无法校准</source>
        <translation>터치스크린이 없어 보정할 수 없습니다</translation>
    </message>
    <message>
        <source>屏幕校准失败，请重新校准</source>
        <translation>화면 보정 실패. 다시 보정하십시오</translation>
    </message>
    <message>
        <source>请等待......</source>
        <translation>기다리십시오......</translation>
    </message>
    <message>
        <source>放开后继续</source>
        <translation>손을 떼면 계속합니다</translation>
    </message>
    <message>
        <source>点取红色方块</source>
        <translation>빨간 사각형을 누르십시오</translation>
    </message>
</context>
<context>
    <name>UnitSetDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>英式单位</source>
        <translation>관용 단위</translation>
    </message>
    <message>
        <source>国际单位</source>
        <translation>SI</translation>
    </message>
    <message>
        <source>单位转换失败，单位未更改</source>
        <translation>단위 변환 실패, 단위가 유지됩니다</translation>
    </message>
</context>
<context>
    <name>UpdateInfoDialog</name>
    <message>
        <source>上一页</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>是</source>
        <translation>예</translation>
    </message>
    <message>
        <source>否</source>
        <translation>아니요</translation>
    </message>
</context>
<context>
    <name>UploadSelectDialog</name>
    <message>
        <source>数据线</source>
        <translation>케이블</translation>
    </message>
    <message>
        <source>网    络</source>
        <translation>네트워크</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>전송 중</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>전송 완료!</translation>
    </message>
    <message>
        <source>数据线端口写入失败!</source>
        <translation>케이블 포트 쓰기 실패!</translation>
    </message>
    <message>
        <source>未连接至目标网络！</source>
        <translation>대상 네트워크에 연결되지 않았습니다!</translation>
    </message>
    <message>
        <source>上传失败!</source>
        <translation>전송 실패!</translation>
    </message>
    <message>
        <source>未同意《隐私政策》无法将检测结果上传至服务器，是否同意《隐私政策》？</source>
        <translation>개인정보 처리방침에 동의하지 않으면 결과를 서버로 전송할 수 없습니다. 동의하시겠습니까?</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>통신 화면에서 네트워크를 설정하십시오</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>전송 시간 초과!</translation>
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
        <translation>관리자 계정</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>계정</translation>
    </message>
    <message>
        <source>请输入1~10位字符</source>
        <translation>1~10자</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>비밀번호 확인</translation>
    </message>
    <message>
        <source>请输入1~10位数字</source>
        <translation>숫자 1~10자리</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>账户不能为空，请确认后重试！</source>
        <translation>계정을 입력한 후 다시 시도하십시오!</translation>
    </message>
    <message>
        <source>密码不能为空，请确认后重试！</source>
        <translation>비밀번호를 입력한 후 다시 시도하십시오!</translation>
    </message>
    <message>
        <source>两次输入的密码不一致，请确认后重试！</source>
        <translation>두 비밀번호가 다릅니다. 다시 시도하십시오!</translation>
    </message>
    <message>
        <source>该账户已存在，请确认后重试！</source>
        <translation>이미 있는 계정입니다. 다시 시도하십시오!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>저장되었습니다</translation>
    </message>
    <message>
        <source>保存失败，请确认后重试！</source>
        <translation>저장 실패, 확인 후 다시 시도하십시오!</translation>
    </message>
</context>
<context>
    <name>UserVerificationDialog</name>
    <message>
        <source>账户</source>
        <translation>계정</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>请输入1~10位数字</source>
        <translation>숫자 1~10자리</translation>
    </message>
    <message>
        <source>登    录</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>비밀번호 변경</translation>
    </message>
    <message>
        <source>账户不能为空，请确认后重试！</source>
        <translation>계정을 입력한 후 다시 시도하십시오!</translation>
    </message>
    <message>
        <source>密码不能为空，请确认后重试！</source>
        <translation>비밀번호를 입력한 후 다시 시도하십시오!</translation>
    </message>
    <message>
        <source>账户和密码不匹配，请确认后重试！</source>
        <translation>계정과 비밀번호가 일치하지 않습니다. 확인 후 다시 시도하세요!</translation>
    </message>
    <message>
        <source>请输入管理员密码</source>
        <translation>관리자 비밀번호를 입력하십시오</translation>
    </message>
    <message>
        <source>密码输入错误</source>
        <translation>비밀번호가 틀렸습니다</translation>
    </message>
</context>
<context>
    <name>WiFiConfigureDialog</name>
    <message>
        <source>扫    描</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation>네트워크 연결 없음</translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation>서버에 연결됨</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>기다려 주십시오</translation>
    </message>
    <message>
        <source>密码错误!请重新连接!</source>
        <translation>비밀번호 오류! 다시 연결하십시오!</translation>
    </message>
    <message>
        <source>已断开网络连接</source>
        <translation>네트워크 연결 끊김</translation>
    </message>
</context>
<context>
    <name>WiFiPasswordDialog</name>
    <message>
        <source>取    消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>连    接</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>修    改</source>
        <translation>수정</translation>
    </message>
    <message>
        <source>删除网络</source>
        <translation>네트워크 삭제</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>비밀번호를 입력하십시오</translation>
    </message>
</context>
<context>
    <name>WrongEntryLimiter</name>
    <message>
        <source>错误次数过多，请%1秒后再试</source>
        <translation>오류가 너무 많습니다. %1초 후 다시 시도하십시오</translation>
    </message>
</context>
<context>
    <name>myMessageBox</name>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>是</source>
        <translation>예</translation>
    </message>
    <message>
        <source>否</source>
        <translation>아니요</translation>
    </message>
</context>
<context>
    <name>myMessageBoxtwo</name>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>是</source>
        <translation>예</translation>
    </message>
    <message>
        <source>否</source>
        <translation>아니요</translation>
    </message>
</context>
<context>
    <name>netlisdialog</name>
    <message>
        <source>连   接</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>自动获取IP</source>
        <translation>자동 IP</translation>
    </message>
    <message>
        <source>成功连接至目标地址！</source>
        <translation>대상 주소에 연결되었습니다!</translation>
    </message>
    <message>
        <source>断开</source>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>未连接至目标地址！ </source>
        <translation>대상 주소에 연결되지 않았습니다! </translation>
    </message>
    <message>
        <source>设备未检测到可用IP</source>
        <translation>사용 가능한 IP가 없습니다</translation>
    </message>
    <message>
        <source>请输入端口号!</source>
        <translation>포트를 입력하십시오!</translation>
    </message>
    <message>
        <source>请输入目标IP地址!</source>
        <translation>대상 IP를 입력하십시오!</translation>
    </message>
    <message>
        <source>设备IP格式不正确!</source>
        <translation>장비 IP 형식이 잘못되었습니다!</translation>
    </message>
    <message>
        <source>请稍候</source>
        <translation>잠시 기다려 주십시오</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>기다려 주십시오</translation>
    </message>
    <message>
        <source>设备IP:</source>
        <translation>장비 IP:</translation>
    </message>
    <message>
        <source>目标IP:</source>
        <translation>대상 IP:</translation>
    </message>
    <message>
        <source>目标端口号:</source>
        <translation>대상 포트:</translation>
    </message>
    <message>
        <source>目标地址或端口号不正确!</source>
        <translation>대상 주소 또는 포트가 잘못되었습니다!</translation>
    </message>
</context>
<context>
    <name>netsetDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>连    接</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>本地IP:</source>
        <translation>로컬 IP:</translation>
    </message>
    <message>
        <source>本地MAC:</source>
        <translation>로컬 MAC:</translation>
    </message>
    <message>
        <source>年:</source>
        <translation>연:</translation>
    </message>
    <message>
        <source>月:</source>
        <translation>월:</translation>
    </message>
    <message>
        <source>设置IP</source>
        <translation>IP 설정</translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation>데이터 삭제</translation>
    </message>
    <message>
        <source>切    换</source>
        <translation>전환</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>데이터 내보내기</translation>
    </message>
    <message>
        <source>服务器IP：</source>
        <translation>서버 IP:</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>설정 성공</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>설정 실패</translation>
    </message>
    <message>
        <source>请调试...</source>
        <translation>디버그하세요...</translation>
    </message>
</context>
<context>
    <name>queryDialog</name>
    <message>
        <source>姓    名:</source>
        <translation>이름:</translation>
    </message>
    <message>
        <source>病 历 号:</source>
        <translation>환자 ID:</translation>
    </message>
    <message>
        <source>年    龄:</source>
        <translation>나이:</translation>
    </message>
    <message>
        <source>性    别:</source>
        <translation>성별:</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>开始时间:</source>
        <translation>시작 시간:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>종료 시간:</translation>
    </message>
    <message>
        <source>科    室:</source>
        <translation>진료과:</translation>
    </message>
    <message>
        <source>病    区:</source>
        <translation>환자 유형:</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>조회</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>testLanguageCustomDialog</name>
    <message>
        <source>返    回</source>
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>updateInterface</name>
    <message>
        <source>更新说明</source>
        <translation>업데이트 안내</translation>
    </message>
</context>
</TS>
