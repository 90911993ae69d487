<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>brevox-convert</name>
    <message>
        <source>no such file</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>not below the --keep-folders folder: </source>
        <translation>不在 --keep-folders 的文件夹之下: </translation>
    </message>
    <message>
        <source>same destination as another file of this batch: </source>
        <translation>目标与本批中另一个文件的相同: </translation>
    </message>
    <message>
        <source>destination exists (--overwrite replaces it): </source>
        <translation>目标已存在 (用 --overwrite 覆盖): </translation>
    </message>
    <message>
        <source>cannot create the folder: </source>
        <translation>无法创建文件夹: </translation>
    </message>
    <message>
        <source>not a media file</source>
        <translation>不是媒体文件</translation>
    </message>
    <message>
        <source>no sound or pictures to convert</source>
        <translation>没有可转换的音视频</translation>
    </message>
    <message>
        <source>the source cannot be read</source>
        <translation>无法读取源文件</translation>
    </message>
    <message>
        <source>the result cannot be written</source>
        <translation>无法写入输出文件</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>磁盘空间不足</translation>
    </message>
    <message>
        <source>setting not supported</source>
        <translation>不支持的转换设置</translation>
    </message>
    <message>
        <source>the source is damaged or incomplete</source>
        <translation>源文件已损坏或不完整</translation>
    </message>
    <message>
        <source>the timing of the source is broken</source>
        <translation>源文件的时间信息有误</translation>
    </message>
    <message>
        <source>sample rate or picture size out of range</source>
        <translation>采样率或画面超出范围</translation>
    </message>
    <message>
        <source>the converter ended unexpectedly</source>
        <translation>转换程序意外结束</translation>
    </message>
    <message>
        <source>internal error of the converter</source>
        <translation>转换程序内部错误</translation>
    </message>
    <message>
        <source>conversion failed</source>
        <translation>转换失败</translation>
    </message>
    <message>
        <source>--preset needs a preset name</source>
        <translation>--preset 需要一个预设名称</translation>
    </message>
    <message>
        <source>--output needs a folder</source>
        <translation>--output 需要一个文件夹</translation>
    </message>
    <message>
        <source>--jobs needs a whole number from 1 to 256</source>
        <translation>--jobs 需要 1 到 256 之间的整数</translation>
    </message>
    <message>
        <source>--files-from needs a file (- for standard input)</source>
        <translation>--files-from 需要一个文件 (- 为标准输入)</translation>
    </message>
    <message>
        <source>--keep-folders needs a folder</source>
        <translation>--keep-folders 需要一个文件夹</translation>
    </message>
    <message>
        <source>no --preset given</source>
        <translation>缺少 --preset 预设名称</translation>
    </message>
    <message>
        <source>no files to convert</source>
        <translation>没有给出要转换的文件</translation>
    </message>
    <message>
        <source>unknown option: %1</source>
        <translation>未知选项: %1</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 不带值</translation>
    </message>
    <message>
        <source>--preset may be given only once</source>
        <translation>--preset 只能给出一次</translation>
    </message>
    <message>
        <source>done %1 -&gt; %2</source>
        <translation>完成 %1 -&gt; %2</translation>
    </message>
    <message>
        <source>failed %1: %2</source>
        <translation>失败 %1: %2</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>跳过 %1: %2</translation>
    </message>
    <message>
        <source>stopped %1</source>
        <translation>已停止 %1</translation>
    </message>
    <message>
        <source>left %1</source>
        <translation>剩余 %1</translation>
    </message>
    <message>
        <source>left   --:--</source>
        <translation>剩余   --:--</translation>
    </message>
    <message>
        <source>done %1</source>
        <translation>已转 %1</translation>
    </message>
    <message>
        <source>%1 files: %2 done, %3 failed, %4 skipped, %5 stopped, %6 running, %7 waiting</source>
        <translation>共 %1 个: 完成 %2, 失败 %3, 跳过 %4, 已停止 %5, 进行中 %6, 等待 %7</translation>
    </message>
    <message>
        <source>Usage: brevox-convert -p PRESET [options] FILE...
       find ... -print0 | brevox-convert -0 --files-from - -p PRESET [options]
       brevox-convert --list-presets | -h | -V

Converts each file with one preset, up to N at a time.

  -p, --preset NAME        preset name (see --list-presets, or &quot;Custom Format&quot;), any case
  -o, --output FOLDER      where the results go (default: the program&#x27;s output folder),
                           made when missing
  -j, --jobs N             files converted at once (default: the number of processors)
  -y, --overwrite          replace existing destinations (default: skip them)
  -q, --quiet              report only errors and the closing summary
      --files-from FILE    read the names to convert from FILE, one per line (- for
                           standard input)
  -0, --null               names in the list end in NUL (find -print0)
      --keep-folders BASE  results keep each source&#x27;s folder below BASE
      --stretch            presets with a fixed frame size fill it (default: keep the
                           picture&#x27;s shape, with black bars)
  -h, --help               show this help
  -V, --version            show the version

Destination name: the source&#x27;s name without its extension, then the preset&#x27;s extension.
When standard error is a terminal, each file being converted has a line there (progress,
speed, time left), updated as it goes. When standard output is not a terminal, each event
is one line there, its fields separated by tabs:
  start SOURCE DESTINATION | done SOURCE DESTINATION | failed SOURCE REASON |
  skipped SOURCE REASON | stopped SOURCE
Control characters and bytes that are not UTF-8 in names are written \xNN, a backslash \\.
Exit status: 0 all converted, 1 some file failed, 2 usage error, 130/131/143 stopped by
Ctrl-C / Ctrl-\ / SIGTERM.
</source>
        <translation>用法: brevox-convert -p 预设 [选项] 文件...
      find … -print0 | brevox-convert -0 --files-from - -p 预设 [选项]
      brevox-convert --list-presets | -h | -V

用同一个预设转换每个文件，同时最多转换 N 个。

  -p, --preset 名称       预设名称 (见 --list-presets，也可用 &quot;Custom Format&quot;)，不区分大小写
  -o, --output 文件夹     结果放在这里 (默认: 程序的输出文件夹)，没有时会创建
  -j, --jobs N            同时转换的文件数 (默认: 处理器数)
  -y, --overwrite         覆盖已存在的目标文件 (默认跳过)
  -q, --quiet             只报告错误和最后的总结
      --files-from 文件   从文件读取要转换的文件名，每行一个 (- 为标准输入)
  -0, --null              列表中的文件名以 NUL 结束 (find -print0)
      --keep-folders 基准 结果保持源文件在基准文件夹之下的子文件夹结构
      --stretch           固定画面尺寸的预设拉伸画面填满 (默认保持画面比例，加黑边)
  -h, --help              显示本帮助
  -V, --version           显示版本

目标文件名: 源文件名去掉扩展名，再加上预设的扩展名。
标准错误输出是终端时，每个正在转换的文件在那里占一行 (进度、速度、剩余时间)，随时更新。
标准输出不是终端时，每个事件在那里写一行，字段以制表符分隔:
  start 源 目标 | done 源 目标 | failed 源 原因 | skipped 源 原因 | stopped 源
文件名中的控制字符和非 UTF-8 字节写作 \xNN，反斜杠写作 \\。
退出状态: 0 全部成功，1 有文件失败，2 用法错误，130/131/143 被 Ctrl-C / Ctrl-\ / SIGTERM 停止。
</translation>
    </message>
    <message>
        <source>
See --help for usage.
</source>
        <translation>
用 --help 查看用法。
</translation>
    </message>
    <message>
        <source>Failed files: %1
</source>
        <translation>%1 个文件失败:
</translation>
    </message>
    <message>
        <source>Stopped: %1 files not converted
</source>
        <translation>已停止: %1 个文件没有转换
</translation>
    </message>
    <message>
        <source>brevox-convert: cannot read the file list </source>
        <translation>brevox-convert: 无法读取文件列表 </translation>
    </message>
    <message>
        <source>no preset named &quot;%1&quot;</source>
        <translation>没有名为 &quot;%1&quot; 的预设</translation>
    </message>
    <message>
        <source>. Close names:
  </source>
        <translation>。相近的预设:
  </translation>
    </message>
    <message>
        <source>
All names: --list-presets</source>
        <translation>
全部名称见 --list-presets</translation>
    </message>
    <message>
        <source>brevox-convert: cannot write the events: </source>
        <translation>brevox-convert: 无法写入事件行：</translation>
    </message>
    <message>
        <source>brevox-convert: cannot create the output folder </source>
        <translation>brevox-convert: 无法创建输出文件夹 </translation>
    </message>
</context>
</TS>
